#include "localisation/i18n_text.h"

#include "engine/runtime/log.h"
#include "localisation/i18n.h"

namespace {
bool IsKey(std::string_view s) { return !s.empty() && s.front() == '^'; }
}  // namespace

I18NText::I18NText(const I18NText& other)
    : ComponentT(other),
      _key(other._key),
      _staticText(other._staticText),
      _text(other._text),
      _initialized(other._initialized),
      _isValidKey(other._isValidKey),
      _defaultFont(other._defaultFont),
      _defaultLineSpacing(other._defaultLineSpacing),
      _defaultFontSize(other._defaultFontSize),
      _defaultAlignment(other._defaultAlignment),
      _dontOverwrite(other._dontOverwrite),
      _overwriteAligment(other._overwriteAligment),
      _params(other._params) {}

std::string I18NText::Describe() const { return gameObject().name() + " (I18NText)"; }

void I18NText::OnEnable() {
  if (!_initialized) _init();
  // A copy of an initialised component has its state but not yet its own handlers.
  if (!m_registered) Register();
  _updateTranslation();
}

void I18NText::OnDestroy() {
  if (!m_registered) return;
  I18N::OnLanguageChanged.Remove(this, &I18NText::_onLanguageChanged);
  I18N::OnFontChanged.Remove(this, &I18NText::_onFontChanged);
  m_registered = false;
}

void I18NText::Register() {
  I18N::OnLanguageChanged.Add(this, &I18NText::_onLanguageChanged);
  I18N::OnFontChanged.Add(this, &I18NText::_onFontChanged);
  m_registered = true;
}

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
  if (text) {
    _defaultFont = text->font;
    _defaultLineSpacing = text->lineSpacing;
    _defaultFontSize = text->fontSize;
    _defaultAlignment = text->alignment;
  }
  _key = text ? text->text : std::string();
  _initialized = true;

  if (I18N* service = I18N::instance(); service && service->useCustomFonts()) _changeFont(service->customFont());
  Register();

  const std::string found = _key;
  if (!TakeKey(found)) {
    engine::Debug::LogWarning(Describe() + ": Translation key was not found! Found " + found);
    _isValidKey = false;
  }
  if (!text) engine::Debug::LogWarning(Describe() + ": Text component was not found!");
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
      engine::Debug::LogWarning(Describe() + ": Translation key was not found! Found " + translationText);
      _isValidKey = false;
    }
  }
  if (!_text) engine::Debug::LogWarning(Describe() + ": Text component was not found!");
}

void I18NText::SetParam(const std::string& value, int index) {
  if (index < 0 || static_cast<size_t>(index) >= _params.size()) {
    engine::Debug::LogError(Describe() + ": parameter index " + std::to_string(index) + " is out of range");
    return;
  }
  _params[static_cast<size_t>(index)] = value;
}

void I18NText::_onLanguageChanged(LanguageCode) { _updateTranslation(); }

void I18NText::_onFontChanged(const std::optional<I18NFonts>& newFont) { _changeFont(newFont); }

void I18NText::_changeFont(const std::optional<I18NFonts>& f) {
  if (_dontOverwrite) return;
  engine::Text* text = _text.get();
  if (!text) return;
  if (!f) {
    text->font = _defaultFont;
    text->lineSpacing = _defaultLineSpacing;
    text->fontSize = _defaultFontSize;
    text->alignment = _defaultAlignment;
    return;
  }
  text->font = f->font.empty() ? _defaultFont : f->font;
  if (f->customLineSpacing) text->lineSpacing = f->lineSpacing;
  if (f->customFontSizeOffset) text->fontSize = _defaultFontSize + (_defaultFontSize * f->fontSizeOffsetPercent) / 100;
  if (f->customAlignment && _overwriteAligment) text->alignment = _getAnchorFromAlignment(f->alignment);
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
