/*
 * Turns a family name, weight and pixel size into an open SDL2_ttf font. Get starts SDL2_ttf on
 * first use, has FindFile name a file, tries the fallback families when there is none, then reuses
 * or opens the font. One map remembers file lookups, the other owns the open fonts, so a returned
 * pointer is valid only until CloseAll.
 */
#include "engine/render/font_library.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>

#include "engine/runtime/log.h"

namespace engine {
namespace {
// Lengths are compared first, so "Noto" does not pass for "Noto Sans".
bool SameFamily(const std::string& a, const char* b) {
  std::string sb(b);
  if (a.size() != sb.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(sb[i]))) return false;
  }
  return true;
}
}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  // The handler is registered after `library` is constructed; exit work runs in reverse order, so
  // it comes before the destructor, which then finds no fonts left.
  static bool registered = false;
  if (!registered) {
    registered = true;
    // Fonts and fontconfig's state are released at exit, before the library object goes.
    std::atexit([] {
      FontLibrary::Instance().CloseAll();
      if (TTF_WasInit()) TTF_Quit();
      FcFini();
    });
  }
  return library;
}

FontLibrary::~FontLibrary() { CloseAll(); }

void FontLibrary::CloseAll() {
  // SDL2_ttf can close fonts only while it is running; after its shutdown the pointers are just
  // dropped.
  if (TTF_WasInit()) {
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
  }
  m_fonts.clear();
}

std::optional<std::string> FontLibrary::FindFile(const std::string& family, bool bold) {
  auto key = std::make_pair(family, bold);
  auto it = m_files.find(key);
  // A stored empty value is an answer too: fontconfig is not asked again for a family it lacks.
  if (it != m_files.end()) return it->second;
  auto file = ResolveFile(family, bold);
  m_files[key] = file;
  return file;
}

std::optional<std::string> FontLibrary::ResolveFile(const std::string& family, bool bold) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  // The match is a pattern of its own, so the query can go now.
  FcPatternDestroy(pattern);
  std::optional<std::string> file;
  if (match) {
    bool familyMatches = false;
    FcChar8* name = nullptr;
    // A font may carry several family names, and one equal name is enough.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (SameFamily(family, reinterpret_cast<const char*>(name))) familyMatches = true;
    }
    FcChar8* path = nullptr;
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      // The path belongs to `match`, so it is copied before that is destroyed.
      file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  return file;
}

TTF_Font* FontLibrary::Get(const std::string& family, int pixelSize, bool bold) {
  if (pixelSize < 1) pixelSize = 1;
  if (!m_ttfReady) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Debug::LogError(std::string("Font system failed: ") + TTF_GetError());
      return nullptr;
    }
    m_ttfReady = true;
  }
  std::string wanted = family.empty() ? kDefaultFamily : family;
  auto file = FindFile(wanted, bold);
  if (!file && wanted != kDefaultFamily) {
    Debug::LogWarning("Font family not found, using " + std::string(kDefaultFamily) + ": " + wanted);
    // Files the default's path under the missing name, so that later calls find it at once and do
    // not warn again.
    m_files[{wanted, bold}] = FindFile(kDefaultFamily, bold);
    file = m_files[{wanted, bold}];
  }
  // Last resort, also when the default family itself was asked for and is missing.
  if (!file) file = FindFile("DejaVu Sans", bold);
  if (!file) {
    Debug::LogError("No font file found for " + wanted);
    return nullptr;
  }
  // Weight is not in the key: families or weights that resolve to the same file share one open
  // font per size.
  auto key = std::make_pair(*file, pixelSize);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file->c_str(), pixelSize);
  // A failed open is not remembered, so the next call tries again.
  if (!font) {
    Debug::LogError("Font cannot be opened: " + *file + ": " + TTF_GetError());
    return nullptr;
  }
  m_fonts[key] = font;
  return font;
}

}  // namespace engine
