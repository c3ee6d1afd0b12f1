// Finds font files by family name through fontconfig and keeps opened SDL2_ttf fonts per file and pixel
// size. fontconfig substitutes silently when a family is missing, so a match is accepted only when one of
// its family names equals the one asked for; otherwise the default family is used and a warning logged
// once per family. Main thread only.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* kDefaultFamily = "Noto Sans";

  static FontLibrary& Instance();
  ~FontLibrary();

  // The font file of `family` (bold when asked), or nothing when fontconfig has no such family.
  std::optional<std::string> FindFile(const std::string& family, bool bold = false);
  // An opened font of `family` at `pixelSize`, falling back to the default family; null only when no
  // font can be opened at all (logged).
  TTF_Font* Get(const std::string& family, int pixelSize, bool bold = false);
  // Closes every opened font (used before SDL2_ttf shuts down).
  void CloseAll();

 private:
  FontLibrary() = default;
  std::optional<std::string> ResolveFile(const std::string& family, bool bold);

  std::map<std::pair<std::string, bool>, std::optional<std::string>> m_files;
  std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
  bool m_ttfReady = false;
};

}  // namespace engine
