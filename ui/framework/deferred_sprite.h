// DeferredSprite: draws the picture of the image on its object the first time the object is shown, so
// that the pictures of pages not yet opened (flags, icons, cards, pop-ups) cost nothing at start-up.
// An image given a picture meanwhile keeps it.
#pragma once
#include <functional>

#include "engine/render/picture_tools.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

class DeferredSprite : public engine::ComponentT<DeferredSprite> {
 public:
  std::function<engine::PicturePtr()> draw;

  // Sets the drawing; applied at once when the object was shown already (built outside a scene load).
  void Set(std::function<engine::PicturePtr()> drawing) {
    draw = std::move(drawing);
    if (m_shown) Apply();
  }

 protected:
  void Awake() override {
    m_shown = true;
    Apply();
  }

 private:
  void Apply() {
    engine::Image* image = GetComponent<engine::Image>();
    if (image && !image->sprite && draw) image->sprite = draw();
  }
  bool m_shown = false;
};
