/*
 * Swaps a renderer's sprite by language, with the sprite found at first activation as the fallback
 * when no default was set.
 */
#include "localisation/i18n_sprite.h"

#include "localisation/i18n.h"
#include "localisation/i18n_language_entries.h"

void I18NSprite::OnEnable() {
  if (!_initialized) {
    _renderer = GetComponent<engine::SpriteRenderer>();
    if (!_defaultSprite && _renderer) _defaultSprite = _renderer->sprite;
    _initialized = true;
  }
  if (!m_registered) {
    I18N::OnLanguageChanged.Add(this, &I18NSprite::_onLanguageChanged);
    m_registered = true;
  }
  // Activation also refreshes when already subscribed, after the default has been secured above.
  UpdateSprite(i18n_entries::CurrentLanguage());
}

void I18NSprite::OnDestroy() {
  if (m_registered) I18N::OnLanguageChanged.Remove(this, &I18NSprite::_onLanguageChanged);
  m_registered = false;
}

void I18NSprite::UpdateSprite(LanguageCode language) {
  engine::SpriteRenderer* renderer = _renderer.get();
  if (!renderer || _sprites.empty()) return;
  // With duplicate entries for a language, the first in the list is used.
  const I18NSprites* entry = i18n_entries::Find(_sprites, language);
  renderer->sprite = entry ? entry->image : _defaultSprite;
}
