// What the two localised text components share (I18NText on a text element, I18NTextMesh on a 3-D
// text mesh): the key test, their warnings, setting a parameter, their handlers on the translation
// service's events, recording the element's own look and applying a language's font to it. The
// alignment is left to each component, as the two elements express it differently.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/language_code.h"
#include "localisation/i18n.h"
#include "localisation/i18n_fonts.h"

namespace i18n_text {

// A translation key starts with "^".
inline bool IsKey(std::string_view s) { return !s.empty() && s.front() == '^'; }

// `who` names the component: its object's name and type.
void WarnKeyNotFound(const std::string& who, const std::string& found);
void WarnTextNotFound(const std::string& who);

// params[index] = value; an index outside the array is logged and changes nothing.
void SetParam(std::vector<std::string>& params, const std::string& value, int index, const std::string& who);

// A component's two handlers on I18N::OnLanguageChanged and I18N::OnFontChanged: added on its first
// activation, removed when it is destroyed. A copy starts without them, so that a copied component
// (a page copied by the switcher) adds its own when first shown.
template <class C>
class Handlers {
 public:
  using OnLanguage = void (C::*)(LanguageCode);
  using OnFont = void (C::*)(const std::optional<I18NFonts>&);

  Handlers(OnLanguage onLanguage, OnFont onFont) : m_onLanguage(onLanguage), m_onFont(onFont) {}
  Handlers(const Handlers& other) = default;              // the connections of a copy start empty
  Handlers& operator=(const Handlers&) { return *this; }  // the handlers stay those of this component

  bool registered() const { return static_cast<bool>(m_language); }
  void Add(C* component) {
    m_language = I18N::OnLanguageChanged.Connect(component, m_onLanguage);
    m_font = I18N::OnFontChanged.Connect(component, m_onFont);
  }
  void Remove() {
    m_language.Reset();
    m_font.Reset();
  }

 private:
  OnLanguage m_onLanguage;
  OnFont m_onFont;
  engine::Connection m_language;
  engine::Connection m_font;
};

// The look that a language's font changes, as recorded from the element at initialisation.
template <class Element, class Alignment>
void RecordLook(const Element& e, std::string& font, float& lineSpacing, int32_t& fontSize, Alignment& alignment) {
  font = e.font;
  lineSpacing = e.lineSpacing;
  fontSize = e.fontSize;
  alignment = e.alignment;
}

// Without `f` the recorded look comes back whole. With it: its font (the recorded one when it names
// none), and its line spacing and size change where their flags are set; what is not flagged stays as
// it is. The custom alignment is the caller's to apply.
template <class Element, class Alignment>
void ApplyFont(Element& e, const std::optional<I18NFonts>& f, const std::string& defaultFont, float defaultLineSpacing,
               int32_t defaultFontSize, Alignment defaultAlignment) {
  if (!f) {
    e.font = defaultFont;
    e.lineSpacing = defaultLineSpacing;
    e.fontSize = defaultFontSize;
    e.alignment = defaultAlignment;
    return;
  }
  e.font = f->font.empty() ? defaultFont : f->font;
  if (f->customLineSpacing) e.lineSpacing = f->lineSpacing;
  if (f->customFontSizeOffset) e.fontSize = defaultFontSize + (defaultFontSize * f->fontSizeOffsetPercent) / 100;
}

}  // namespace i18n_text
