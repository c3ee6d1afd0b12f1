// DeferredSprite: draws the picture of the image on its object the first time the object is shown, so
// that the pictures of pages not yet opened (flags, icons, pop-ups) cost nothing at start-up.
#pragma once
#include <functional>

#include "engine/render/picture_tools.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

class DeferredSprite : public engine::ComponentT<DeferredSprite> {
 public:
  std::function<engine::PicturePtr()> draw;

 protected:
  void Awake() override {
    engine::Image* image = GetComponent<engine::Image>();
    if (image && !image->sprite && draw) image->sprite = draw();
  }
};
