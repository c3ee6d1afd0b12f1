// Graphic: the base of everything the UI draws (Image, RawImage, Text, and the scene-drawn
// SpriteRenderer and TextMesh). A graphic has a colour, takes part in hit testing when raycastTarget
// is set, and fills a UiDrawContext with quads for its rectangle. Selectables tint it through a separate
// state tint, so the scene's colour stays what the app set.
#pragma once
#include <optional>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/tracked.h"

namespace engine {

class RectTransform;

// Turns world rectangles (pixels, y up) into draw commands (screen pixels, y down), applying the
// subtree's clip and alpha and, while a drop shadow is drawn, the shadow's offset and colour.
struct UiDrawContext {
  DrawList* out = nullptr;
  int screenHeight = 0;
  float scale = 1;  // pixels per reference unit of the canvas
  float alpha = 1;  // product of the enclosing canvas groups' alphas
  bool clipped = false;
  Rect clip;       // world pixels
  Vector2 offset;  // world pixels (drop shadows)
  std::optional<Color> colorOverride;
  float angle = 0;  // degrees anticlockwise the graphic is turned by, about `pivot` (world pixels)
  Vector2 pivot;

  // Adds a quad covering `world`, showing `src` (fractions, top-left origin) of `picture` tinted by `color`.
  // With `flipX` the picture is mirrored left to right.
  void Add(const Rect& world, const Color& color, const PicturePtr& picture = nullptr, Rect src = {0, 0, 1, 1},
           bool flipX = false) const;
};

class Graphic : public ComponentT<Graphic> {
 public:
  Tracked<Color> color = Color::white();
  Tracked<bool> raycastTarget = true;

  // Multiplies the colour while drawing; set by the selectable that targets this graphic.
  Tracked<Color> stateTint = Color::white();
  // Extra alpha while drawing (a toggle's check mark fades with it).
  Tracked<float> canvasAlpha = 1.f;

  RectTransform* rectTransform() const;
  // The colour to draw with (colour x state tint), before the context's alpha and override.
  Color DrawColor() const {
    Color c = color * stateTint;
    c.a *= canvasAlpha;
    return c;
  }
  // Draws the graphic for the rectangle `world`. The base draws nothing.
  virtual void Populate(const UiDrawContext&, const Rect& /*world*/) {}
  // Whether a point inside the rectangle hits this graphic (e.g. transparent images may say no).
  virtual bool Raycast(Vector2 /*world*/) const { return true; }
};

}  // namespace engine
