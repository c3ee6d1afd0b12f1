// What the last start measured and drew with fonts before its first frame was shown, remembered in one
// file in the user's cache folder beside the font answers: the shaped widths of its texts and the
// pictures of the texts it drew. The first frame fits its labels by trying sizes, and shaping or
// drawing a text at a size runs the font's hinting program for every glyph (HarfBuzz asks FreeType for
// hinted advances, and SDL2_ttf draws hinted glyphs), most of the first frame's text work. With them
// remembered the next start neither measures nor draws a text that the last one did.
// An entry holds only while the font files it was made with keep their size and modification time,
// and the whole file only under the same SDL2_ttf, FreeType and HarfBuzz (the fingerprint). Only what
// the start asked for is written back, so the file follows the start's language and stays small.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/picture.h"
#include "engine/render/text/font_cache.h"

namespace engine::text {

class StartTexts {
 public:
  // The versions of the libraries that decide a width or a glyph, in one line (SDL2_ttf must be
  // started: it knows FreeType's version only then).
  static std::string Fingerprint();

  // Reads the file; a missing, damaged or stale file (another fingerprint) gives nothing, and what
  // was made with a font file that changed since is left out.
  void Load(const std::string& path, const std::string& fingerprint);

  // The width of `key` (script, direction and text, as Face keeps them) in `file` at `pixelSize`;
  // no value when it is not known. What is found is kept for the next start.
  std::optional<int> FindWidth(const FontFile& file, int pixelSize, const std::string& key);
  // A width measured during the start, kept for the next one.
  void RememberWidth(const FontFile& file, int pixelSize, const std::string& key, int width);

  // The picture of a text drawn white with coverage in alpha, by the key that tells everything it is
  // drawn from (see Draw); no value when it is not known.
  std::optional<Picture> FindPicture(const std::string& key);
  // A text's picture drawn during the start with `files`; only its alpha is kept (the colour is white).
  void RememberPicture(const std::vector<FontFile>& files, const std::string& key, const Picture& picture);

  // Whether the next start would find another set than Load read: something was remembered, or
  // something read was not asked for.
  bool changed() const;
  // Writes what was found or remembered since Load; false (with a reason) when it cannot.
  bool Save(const std::string& path, const std::string& fingerprint, std::string* error = nullptr);
  size_t widths() const { return m_widths.size(); }
  size_t pictures() const { return m_pictures.size(); }

 private:
  struct Width {
    int value = 0;
    bool asked = false;  // found or remembered since Load
  };
  struct Text {
    std::vector<FontFile> files;
    int width = 0, height = 0;
    std::string alpha;  // width * height bytes
    bool asked = false;
  };
  std::map<std::tuple<FontFile, int, std::string>, Width> m_widths;
  std::map<std::string, Text> m_pictures;
  bool m_remembered = false;
};

}  // namespace engine::text
