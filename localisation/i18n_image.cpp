/*
 * Captures the element's picture as fallback on first activation, then subscribes once and redraws
 * for the current language.
 */
#include "localisation/i18n_image.h"

#include "localisation/i18n.h"
#include "localisation/i18n_language_entries.h"

void I18NImage::OnEnable() {
  // Running this again after a swap could record a translated picture as the default.
  if (!_initialized) {
    _image = GetComponent<engine::Image>();
    if (!_defaultImage && _image) _defaultImage = _image->sprite;
    _initialized = true;
  }
  // Only OnDestroy unsubscribes, so re-enabling must not add the handler a second time.
  if (!m_registered) {
    I18N::OnLanguageChanged.Add(this, &I18NImage::_onLanguageChanged);
    m_registered = true;
  }
  UpdateImage(i18n_entries::CurrentLanguage());
}

void I18NImage::OnDestroy() {
  if (m_registered) I18N::OnLanguageChanged.Remove(this, &I18NImage::_onLanguageChanged);
  m_registered = false;
}

void I18NImage::UpdateImage(LanguageCode language) {
  engine::Image* image = _image.get();
  if (!image || _images.empty()) return;
  const I18NSprites* entry = i18n_entries::Find(_images, language);
  image->sprite = entry ? entry->image : _defaultImage;
}
