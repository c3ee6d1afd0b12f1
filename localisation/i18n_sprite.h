// I18NSprite: shows a per-language picture on the 2-D sprite renderer of its object; a language
// without an entry shows the default (taken from the renderer on first activation when the scene left
// it empty); with no entries the sprite is never changed.
#pragma once
#include <vector>

#include "engine/ui/sprite_renderer.h"
#include "localisation/i18n_sprites.h"
#include "localisation/i18n_swap.h"

class I18NSprite : public I18NSwap<I18NSprite, engine::SpriteRenderer, I18NSprites> {
 public:
  engine::PicturePtr _defaultSprite;
  std::vector<I18NSprites> _sprites;

  void UpdateSprite(LanguageCode language) { Swap(language); }

  static constexpr auto kTargetValue = &engine::SpriteRenderer::sprite;
  static constexpr auto kEntryValue = &I18NSprites::image;
  static constexpr auto kDefault = &I18NSprite::_defaultSprite;
  static constexpr auto kEntries = &I18NSprite::_sprites;
};
