// FacePicker: the face for each character of one layout, by coverage: an explicit element font first,
// then the script's family, then a fixed list of fallbacks (Latin, Arabic, Devanagari, Thai, the
// regional CJK face, symbols, mathematics). Faces are opened through the font cache once per layout.
#pragma once
#include <unicode/umachine.h>
#include <unicode/uscript.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text/font_cache.h"
#include "engine/render/text/layout.h"

namespace engine::text {

inline constexpr const char* kDefaultFamily = "Noto Sans";

// The regional face for Han: the text's own language, else what its kana or Hangul say, else the
// process-wide language, else Simplified Chinese.
std::string CjkFamily(std::string_view language, std::string_view fallbackLanguage, bool hasKana, bool hasHangul);

class FacePicker {
 public:
  FacePicker(const LayoutOptions& o, std::string cjk) : m_options(o), m_cjk(std::move(cjk)) {
    m_base = o.family.empty() ? kDefaultFamily : o.family;
    m_explicitBase = !o.family.empty() && o.family != kDefaultFamily;
  }

  Face* Base() {
    Face* f = Open(m_base);
    return f ? f : Open(kDefaultFamily);
  }

  Face* For(UChar32 c, UScriptCode script) {
    Face* first = nullptr;
    auto tryFamily = [&](const std::string& family) -> Face* {
      Face* f = Open(family);
      if (!f) return nullptr;
      if (!first) first = f;
      return f->Provides(static_cast<uint32_t>(c)) ? f : nullptr;
    };
    if (m_explicitBase) {
      if (Face* f = tryFamily(m_base)) return f;
    }
    if (Face* f = tryFamily(ScriptFamily(script))) return f;
    for (const std::string& family : Fallbacks()) {
      if (Face* f = tryFamily(family)) return f;
    }
    return first;  // nothing has it: the preferred face draws its missing-glyph box
  }

 private:
  std::string ScriptFamily(UScriptCode script) const {
    switch (script) {
      case USCRIPT_ARABIC: return "Noto Sans Arabic";
      case USCRIPT_DEVANAGARI: return "Noto Sans Devanagari";
      case USCRIPT_THAI: return "Noto Sans Thai";
      case USCRIPT_HAN:
      case USCRIPT_HANGUL: return m_cjk;
      default: return m_base;
    }
  }
  const std::vector<std::string>& Fallbacks() {
    if (m_fallbacks.empty()) {
      m_fallbacks = {kDefaultFamily, "Noto Sans Arabic",  "Noto Sans Devanagari", "Noto Sans Thai",
                     m_cjk,          "Noto Sans Symbols", "Noto Sans Symbols2",   "Noto Sans Math"};
    }
    return m_fallbacks;
  }
  Face* Open(const std::string& family) {
    auto it = m_open.find(family);
    if (it != m_open.end()) return it->second;
    Face* f = FontCache::Instance().Get(family, m_options.pixelSize, m_options.bold);
    m_open.emplace(family, f);
    return f;
  }

  const LayoutOptions& m_options;
  std::string m_cjk, m_base;
  bool m_explicitBase = false;
  std::vector<std::string> m_fallbacks;
  std::map<std::string, Face*> m_open;
};

}  // namespace engine::text
