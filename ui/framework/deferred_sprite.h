// DeferredSprite: draws the picture of the image on its object the first time the object is shown, so
// that the pictures of pages not yet opened (flags, icons, cards, pop-ups) cost nothing at start-up.
// An image given a picture meanwhile keeps it. Prepare() draws the picture ahead while the app rests
// (see PagePreparer), and the first show then only hands it to the image.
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
    m_prepared.reset();
    if (m_shown) Apply();
  }

  // Whether Prepare would draw anything: not shown yet, not prepared yet, and a drawing to make.
  bool NeedsPreparing() const { return !m_shown && !m_prepared && draw; }
  // Draws the picture now and keeps it for the first show.
  void Prepare() {
    if (NeedsPreparing()) m_prepared = draw();
  }
  const engine::PicturePtr& prepared() const { return m_prepared; }

 protected:
  void Awake() override {
    m_shown = true;
    Apply();
  }

 private:
  void Apply() {
    engine::Image* image = GetComponent<engine::Image>();
    if (image && !image->sprite && draw) image->sprite = m_prepared ? m_prepared : draw();
    m_prepared.reset();
  }
  bool m_shown = false;
  engine::PicturePtr m_prepared;  // drawn ahead, until the first show hands it to the image
};
