// Opened SDL2_ttf fonts for the text layout, found by family name through fontconfig. A family resolves
// to a file and a face index (the CJK collections hold one face per region), and a face is opened at a
// pixel size only when a run first needs it, so a script's font costs nothing until that script appears.
// fontconfig substitutes silently for missing families; a match counts only when its family name is the
// one asked for. Main thread only. Fonts stay open until CloseAll, which also empties the width cache.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine::text {

struct FontFile {
  std::string path;
  long faceIndex = 0;
  bool operator<(const FontFile& o) const { return std::tie(path, faceIndex) < std::tie(o.path, o.faceIndex); }
  bool operator==(const FontFile& o) const = default;
};

// One face at one pixel size. Script and direction stick to the SDL2_ttf font object, so every use sets
// both first (Prepare); the width cache is keyed by them too.
class Face {
 public:
  Face(std::string family, FontFile file, int pixelSize, TTF_Font* font);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  const std::string& family() const { return m_family; }
  const FontFile& file() const { return m_file; }
  int pixelSize() const { return m_pixelSize; }
  bool Provides(uint32_t codepoint) const;
  int ascent() const { return m_ascent; }
  int descent() const { return m_descent; }  // positive, below the baseline
  int lineSkip() const { return m_lineSkip; }

  // Sets script (ISO 15924 tag, e.g. "Arab") and direction on the font and returns it for drawing.
  TTF_Font* Prepare(const char* script, bool rtl);
  // Shaped advance width of a UTF-8 run in this face, script and direction (cached).
  int Width(const std::string& utf8, const char* script, bool rtl);

 private:
  std::string m_family;
  FontFile m_file;
  int m_pixelSize;
  TTF_Font* m_font;
  int m_ascent, m_descent, m_lineSkip;
  std::string m_script;
  int m_rtl = -1;
  std::unordered_map<std::string, int> m_widths;  // key: script, direction, text
};

class FontCache {
 public:
  static FontCache& Instance();

  // The file and face index of `family`, or nothing when fontconfig does not have it.
  std::optional<FontFile> Resolve(const std::string& family, bool bold);
  // `family` opened at `pixelSize`; null when the family is missing or cannot be opened (logged once).
  Face* Get(const std::string& family, int pixelSize, bool bold);
  // Closes every face and forgets every resolution (Face pointers become invalid).
  void CloseAll();
  size_t openFaces() const { return m_faces.size(); }

 private:
  FontCache() = default;
  bool EnsureTtf();

  std::map<std::pair<std::string, bool>, std::optional<FontFile>> m_files;
  std::map<std::tuple<std::string, bool, int>, std::unique_ptr<Face>> m_faces;
  std::map<std::pair<std::string, bool>, bool> m_reported;
  bool m_ttfReady = false;
};

}  // namespace engine::text
