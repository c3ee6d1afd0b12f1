#include "localisation/i18n_text.h"

#include "localisation/i18n.h"
#include "localisation/i18n_text_common.h"

using i18n_text::IsKey;

std::string I18NText::Describe() const { return gameObject().name() + " (I18NText)"; }

void I18NText::OnEnable() {
  if (!_initialized) _init();
  // A copy of an initialised component has its state but not yet its own handlers.
  if (!m_handlers.registered()) m_handlers.Add(this);
  _updateTranslation();
}

void I18NText::OnDestroy() { m_handlers.Remove(); }

bool I18NText::TakeKey(std::string key) {
  if (!IsKey(key)) return false;
  const size_t split = key.find("||");
  if (split == std::string::npos) {
    _key = key;
  } else {
    _key = key.substr(0, split);
    std::string rest = key.substr(split + 2);
    _staticText = rest.substr(0, rest.find("||"));  // further parts are dropped
  }
  _isValidKey = true;
  return true;
}

void I18NText::_init() {
  _text = GetComponent<engine::Text>();
  engine::Text* text = _text.get();
  if (text) i18n_text::RecordLook(*text, _defaultFont, _defaultLineSpacing, _defaultFontSize, _defaultAlignment);
  _key = text ? text->text.value() : std::string();
  _initialized = true;

  if (I18N* service = I18N::instance(); service && service->useCustomFonts()) _changeFont(service->customFont());
  m_handlers.Add(this);

  const std::string found = _key;
  if (!TakeKey(found)) {
    i18n_text::WarnKeyNotFound(Describe(), found);
    _isValidKey = false;
  }
  if (!text) i18n_text::WarnTextNotFound(Describe());
}

void I18NText::_updateTranslation() {
  engine::Text* text = _text.get();
  if (!text) return;
  if (!_isValidKey) {
    _key = text->text;
    TakeKey(_key);
  }
  if (!IsKey(_key)) return;
  I18N* service = I18N::instance();
  if (!service) return;
  text->text = service->getValue(_key, _params) + _staticText;
}

void I18NText::updateTranslation(bool invalidateKey) {
  if (invalidateKey) _isValidKey = false;
  _updateTranslation();
}

void I18NText::UpdateText(const std::string& translationText) {
  if (!_text) _text = GetComponent<engine::Text>();
  _key = translationText;
  if (!translationText.empty()) {
    if (!TakeKey(translationText)) {
      i18n_text::WarnKeyNotFound(Describe(), translationText);
      _isValidKey = false;
    }
  }
  if (!_text) i18n_text::WarnTextNotFound(Describe());
}

void I18NText::SetParam(const std::string& value, int index) {
  i18n_text::SetParam(_params, value, index, Describe());
}

void I18NText::_onLanguageChanged(LanguageCode) { _updateTranslation(); }

void I18NText::_onFontChanged(const std::optional<I18NFonts>& newFont) { _changeFont(newFont); }

void I18NText::_changeFont(const std::optional<I18NFonts>& f) {
  if (_dontOverwrite) return;
  engine::Text* text = _text.get();
  if (!text) return;
  i18n_text::ApplyFont(*text, f, _defaultFont, _defaultLineSpacing, _defaultFontSize, _defaultAlignment);
  if (f && f->customAlignment && _overwriteAligment) text->alignment = _getAnchorFromAlignment(f->alignment);
}

engine::TextAnchor I18NText::_getAnchorFromAlignment(HorizontalAlignment alignment) const {
  using engine::TextAnchor;
  const bool left = alignment == HorizontalAlignment::Left;
  const bool right = alignment == HorizontalAlignment::Right;
  switch (_defaultAlignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperRight:
      if (left) return TextAnchor::UpperLeft;
      if (right) return TextAnchor::UpperRight;
      break;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleRight:
      if (left) return TextAnchor::MiddleLeft;
      if (right) return TextAnchor::MiddleRight;
      break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerRight:
      if (left) return TextAnchor::LowerLeft;
      if (right) return TextAnchor::LowerRight;
      break;
    default:
      break;
  }
  return _defaultAlignment;
}
