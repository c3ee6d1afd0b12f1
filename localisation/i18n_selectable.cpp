/*
 * Keeps an image and a button in step with the language. The first activation finds both elements
 * and fills empty defaults from them, before UpdateSprites overwrites those values. The connection
 * then lasts through later activations until OnDestroy resets it.
 */
#include "localisation/i18n_selectable.h"

#include "localisation/i18n.h"
#include "localisation/i18n_language_entries.h"

void I18NSelectable::OnEnable() {
  if (!_initialized) {
    _image = GetComponent<engine::Image>();
    _button = GetComponent<engine::Button>();
    if (!_defaultSprite && _image) _defaultSprite = _image->sprite;
    // Each default is filled separately, so one set in the scene stays while its empty neighbours
    // come from the button.
    if (engine::Button* b = _button.get()) {
      if (!_defaultHighlightedSprite) _defaultHighlightedSprite = b->spriteState.highlightedSprite;
      if (!_defaultPressedSprite) _defaultPressedSprite = b->spriteState.pressedSprite;
      if (!_defaultDisabledSprite) _defaultDisabledSprite = b->spriteState.disabledSprite;
    }
    _initialized = true;
  }
  if (!m_languageChanged)
    m_languageChanged = I18N::OnLanguageChanged.Connect(this, &I18NSelectable::_onLanguageChanged);
  UpdateSprites(i18n_entries::CurrentLanguage());
}

void I18NSelectable::OnDestroy() { m_languageChanged.Reset(); }

void I18NSelectable::UpdateSprites(LanguageCode language) {
  if (_sprites.empty()) return;
  const I18NSelectables* entry = i18n_entries::Find(_sprites, language);
  // Image and button are handled independently, so an object with just one of them is still
  // updated.
  if (engine::Image* image = _image.get()) image->sprite = entry ? entry->sprite : _defaultSprite;
  if (engine::Button* button = _button.get()) {
    engine::Selectable::SpriteState state;
    // An entry replaces the whole set: if its pressed picture is empty, the button gets an empty
    // one, not the default.
    state.highlightedSprite = entry ? entry->highlightedSprite : _defaultHighlightedSprite;
    state.pressedSprite = entry ? entry->pressedSprite : _defaultPressedSprite;
    state.disabledSprite = entry ? entry->disabledSprite : _defaultDisabledSprite;
    button->spriteState = state;
  }
}
