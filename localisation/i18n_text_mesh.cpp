/*
 * Replaces the key held in a text mesh by its translation and gives the mesh the font of the
 * language. The first OnEnable runs _init, which records the mesh's look and takes its text as the
 * key; each OnEnable then ends in _updateTranslation, which writes the looked-up value. UpdateText
 * and SetParam change only the stored state, so the mesh shows their effect at the next
 * _updateTranslation.
 */
#include "localisation/i18n_text_mesh.h"

#include "localisation/i18n.h"
#include "localisation/i18n_text_common.h"

using i18n_text::IsKey;

std::string I18NTextMesh::Describe() const { return gameObject().name() + " (I18NTextMesh)"; }

void I18NTextMesh::OnEnable() {
  if (!_initialized) _init();
  // A copy of an initialised component has its state but not yet its own handlers.
  if (!m_handlers.registered()) m_handlers.Add(this);
  _updateTranslation();
}

void I18NTextMesh::OnDestroy() { m_handlers.Remove(); }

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
  // Recorded before the _changeFont call below alters the mesh, as ApplyFont returns to these
  // values and works out the new size from them.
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

void I18NTextMesh::_updateTranslation() {
  engine::TextMesh* text = _text.get();
  if (!text) return;
  // Once translated, the mesh no longer holds its key, so its text is read again only while the
  // key is marked invalid. Text that is no key leaves the mesh as it is.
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
  // An empty string clears the key without a warning and leaves _isValidKey unchanged.
  if (!translationText.empty() && !TakeKey(translationText)) {
    i18n_text::WarnKeyNotFound(Describe(), translationText);
    _isValidKey = false;
  }
  if (!_text) i18n_text::WarnTextNotFound(Describe());
}

void I18NTextMesh::SetParam(const std::string& value, int index) {
  i18n_text::SetParam(_params, value, index, Describe());
}

void I18NTextMesh::_changeFont(const std::optional<I18NFonts>& f) {
  if (_dontOverwrite) return;
  engine::TextMesh* text = _text.get();
  if (!text) return;
  i18n_text::ApplyFont(*text, f, _defaultFont, _defaultLineSpacing, _defaultFontSize, _defaultAlignment);
  if (f && f->customAlignment) text->alignment = static_cast<engine::TextAlignment>(static_cast<int>(f->alignment));
}
