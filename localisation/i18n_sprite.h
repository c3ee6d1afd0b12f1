// I18NSprite: shows a per-language picture on the 2-D sprite renderer of its object; a language
// without an entry shows the default (taken from the renderer on first activation when the scene left
// it empty); with no entries the sprite is never changed.
#pragma once
#include <vector>

#include "localisation/language_code.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite_renderer.h"
#include "localisation/i18n_sprites.h"

class I18NSprite : public engine::ComponentT<I18NSprite> {
 public:
  engine::PicturePtr _defaultSprite;
  std::vector<I18NSprites> _sprites;

  I18NSprite() = default;
  I18NSprite(const I18NSprite& other) : ComponentT(other), _defaultSprite(other._defaultSprite),
      _sprites(other._sprites), _renderer(other._renderer), _initialized(other._initialized) {}

  void UpdateSprite(LanguageCode language);
  void VisitRefs(engine::RefVisitor& v) override { v(_renderer); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void _onLanguageChanged(LanguageCode newLang) { UpdateSprite(newLang); }

  engine::Ref<engine::SpriteRenderer> _renderer;
  bool _initialized = false;
  bool m_registered = false;
};
