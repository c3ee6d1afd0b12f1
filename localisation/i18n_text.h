// I18NText: keeps a text element in the current language. The text written on the element in the scene
// is its translation key ("^key"); a key followed by "||" and a suffix shows the translation followed
// by that suffix. On its first activation it records the element's look (font, line spacing, size,
// alignment), registers with the translation service's language and font events, and from then on
// redraws on every activation and language change and applies the per-language font. Copies (pages
// copied by the switcher) keep the key and register their own handlers when first shown.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/language_code.h"
#include "engine/render/text/text_block.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "localisation/i18n_fonts.h"
#include "localisation/i18n_text_common.h"

class I18NText : public engine::ComponentT<I18NText> {
 public:
  // Sets a new key without redrawing; callers follow it with updateTranslation(false).
  void UpdateText(const std::string& translationText);
  // Redraws; with `invalidateKey` the key is taken afresh from the element's text first.
  void updateTranslation(bool invalidateKey);
  // Sets parameter `index` ("{index}" in the translation); the array is not grown and nothing is redrawn.
  void SetParam(const std::string& value, int index);

  // Scene settings.
  void SetParams(std::vector<std::string> params) { _params = std::move(params); }
  void SetDontOverwrite(bool dontOverwrite) { _dontOverwrite = dontOverwrite; }
  void SetOverwriteAligment(bool overwrite) { _overwriteAligment = overwrite; }

  const std::string& key() const { return _key; }
  const std::string& staticText() const { return _staticText; }
  bool isValidKey() const { return _isValidKey; }
  bool initialized() const { return _initialized; }
  const std::vector<std::string>& params() const { return _params; }

  void _updateTranslation();
  void _changeFont(const std::optional<I18NFonts>& f);
  engine::TextAnchor _getAnchorFromAlignment(HorizontalAlignment alignment) const;

  void VisitRefs(engine::RefVisitor& v) override { v(_text); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void _init();
  void _onLanguageChanged(LanguageCode newLang);
  void _onFontChanged(const std::optional<I18NFonts>& newFont);
  // Takes `key` when it starts with "^", splitting off a "||" suffix; false otherwise.
  bool TakeKey(std::string key);
  std::string Describe() const;

  std::string _key;
  std::string _staticText;
  engine::Ref<engine::Text> _text;
  bool _initialized = false;
  bool _isValidKey = false;
  std::string _defaultFont;
  float _defaultLineSpacing = 1.0f;
  int32_t _defaultFontSize = 0;
  engine::TextAnchor _defaultAlignment = engine::TextAnchor::UpperLeft;
  bool _dontOverwrite = false;
  bool _overwriteAligment = true;
  std::vector<std::string> _params;
  i18n_text::Handlers<I18NText> m_handlers{&I18NText::_onLanguageChanged, &I18NText::_onFontChanged};
};
