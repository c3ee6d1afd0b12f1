#include "localisation/i18n_text_mesh.h"

#include "engine/runtime/log.h"
#include "localisation/i18n.h"

namespace {
bool IsKey(const std::string& s) { return !s.empty() && s.front() == '^'; }
}  // namespace

I18NTextMesh::I18NTextMesh(const I18NTextMesh& other)
    : ComponentT(other),
      _key(other._key),
      _text(other._text),
      _renderer(other._renderer),
      _initialized(other._initialized),
      _isValidKey(other._isValidKey),
      _defaultFont(other._defaultFont),
      _defaultLineSpacing(other._defaultLineSpacing),
      _defaultFontSize(other._defaultFontSize),
      _defaultAlignment(other._defaultAlignment),
      _dontOverwrite(other._dontOverwrite),
      _params(other._params) {}

std::string I18NTextMesh::Describe() const { return gameObject().name() + " (I18NTextMesh)"; }

void I18NTextMesh::OnEnable() {
  if (!_initialized) _init();
  if (!m_registered) {
    I18N::OnLanguageChanged.Add(this, &I18NTextMesh::_onLanguageChanged);
    I18N::OnFontChanged.Add(this, &I18NTextMesh::_onFontChanged);
    m_registered = true;
  }
  _updateTranslation();
}

void I18NTextMesh::OnDestroy() {
  if (!m_registered) return;
  I18N::OnLanguageChanged.Remove(this, &I18NTextMesh::_onLanguageChanged);
  I18N::OnFontChanged.Remove(this, &I18NTextMesh::_onFontChanged);
  m_registered = false;
}

bool I18NTextMesh::TakeKey(const std::string& key) {
  if (!IsKey(key)) return false;
  _key = key;
  _isValidKey = true;
  return true;
}

void I18NTextMesh::_init() {
  _text = GetComponent<engine::TextMesh>();
  _renderer = _text;
  engine::TextMesh* text = _text.get();
  if (text) {
    _defaultFont = text->font;
    _defaultLineSpacing = text->lineSpacing;
    _defaultFontSize = text->fontSize;
    _defaultAlignment = text->alignment;
  }
  _key = text ? text->text : std::string();
  _initialized = true;
  if (I18N* service = I18N::instance(); service && service->useCustomFonts()) _changeFont(service->customFont());
  I18N::OnLanguageChanged.Add(this, &I18NTextMesh::_onLanguageChanged);
  I18N::OnFontChanged.Add(this, &I18NTextMesh::_onFontChanged);
  m_registered = true;

  const std::string found = _key;
  if (!TakeKey(found)) {
    engine::Debug::LogWarning(Describe() + ": Translation key was not found! Found " + found);
    _isValidKey = false;
  }
  if (!text) engine::Debug::LogWarning(Describe() + ": Text component was not found!");
}

void I18NTextMesh::_updateTranslation() {
  engine::TextMesh* text = _text.get();
  if (!text) return;
  if (!_isValidKey) {
    _key = text->text;
    TakeKey(_key);
  }
  if (!IsKey(_key)) return;
  if (I18N* service = I18N::instance()) text->text = service->getValue(_key, _params);
}

void I18NTextMesh::updateTranslation(bool invalidateKey) {
  if (invalidateKey) _isValidKey = false;
  _updateTranslation();
}

void I18NTextMesh::UpdateText(const std::string& translationText) {
  if (!_text) _text = GetComponent<engine::TextMesh>();
  _key = translationText;
  if (!translationText.empty() && !TakeKey(translationText)) {
    engine::Debug::LogWarning(Describe() + ": Translation key was not found! Found " + translationText);
    _isValidKey = false;
  }
  if (!_text) engine::Debug::LogWarning(Describe() + ": Text component was not found!");
}

void I18NTextMesh::SetParam(const std::string& value, int index) {
  if (index < 0 || static_cast<size_t>(index) >= _params.size()) {
    engine::Debug::LogError(Describe() + ": parameter index " + std::to_string(index) + " is out of range");
    return;
  }
  _params[static_cast<size_t>(index)] = value;
}

void I18NTextMesh::_changeFont(const std::optional<I18NFonts>& f) {
  if (_dontOverwrite) return;
  engine::TextMesh* text = _text.get();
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
  if (f->customAlignment) text->alignment = static_cast<engine::TextAlignment>(static_cast<int>(f->alignment));
}
