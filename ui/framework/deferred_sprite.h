// DeferredSprite: draws the picture of the image on its object the first time the object is shown, so
// that the pictures of pages not yet opened (flags, icons, cards, pop-ups) cost nothing at start-up.
// An image given a picture meanwhile keeps it. Prepare() draws the picture ahead while the app rests
// (see PagePreparer), and the first show then only hands it to the image. A drawing set with
// SetScaled is given the scale the picture shows at (its canvas's, at most 1), so that on a window
// smaller than the reference it draws fewer pixels instead of a reference-size picture shown smaller.
#pragma once
#include <algorithm>
#include <functional>

#include "engine/render/picture_tools.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

class DeferredSprite : public engine::ComponentT<DeferredSprite> {
 public:
  std::function<engine::PicturePtr()> draw;
  std::function<engine::PicturePtr(float scale)> drawScaled;  // used instead of `draw` when set

  // Sets the drawing; applied at once when the object was shown already (built outside a scene load).
  void Set(std::function<engine::PicturePtr()> drawing) {
    draw = std::move(drawing);
    m_prepared.reset();
    if (m_shown) Apply();
  }
  void SetScaled(std::function<engine::PicturePtr(float scale)> drawing) {
    drawScaled = std::move(drawing);
    m_prepared.reset();
    if (m_shown) Apply();
  }
  // The scale a scaled drawing is made at: its canvas's, at most 1 (larger windows enlarge it).
  float ShownScale() const {
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    return canvas && canvas->scaleFactor() > 0 ? std::min(1.0f, canvas->scaleFactor()) : 1.0f;
  }
  bool scaled() const { return static_cast<bool>(drawScaled); }

  // Whether Prepare would draw anything: not shown yet, not prepared yet, and a drawing to make.
  bool NeedsPreparing() const { return !m_shown && !m_prepared && (draw || drawScaled); }
  // Draws the picture now and keeps it for the first show.
  void Prepare() {
    if (NeedsPreparing()) m_prepared = Draw();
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
    if (image && !image->sprite && (draw || drawScaled)) image->sprite = m_prepared ? m_prepared : Draw();
    m_prepared.reset();
  }
  engine::PicturePtr Draw() const { return drawScaled ? drawScaled(ShownScale()) : draw(); }
  bool m_shown = false;
  engine::PicturePtr m_prepared;  // drawn ahead, until the first show hands it to the image
};
