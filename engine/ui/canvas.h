// Canvas: the root of a screen-space UI. Put it, with a RectTransform and usually a CanvasScaler, on a
// root object; on each frame in which something changed the player lays out and draws every canvas
// (lower sortingOrder first, then in scene order), and hit-tests them in reverse. The canvas's
// RectTransform is set to cover the screen: pivot at the screen's centre, size = screen size / scale
// factor, scale = scale factor.
// CanvasScaler: scales a reference resolution (1080 x 1920) to the screen, matching width (0),
// height (1) or a mix in between (logarithmic, as phones' UI scalers do).
// CanvasGroup: fades (alpha) and disables (interactable, blocksRaycasts) a whole subtree.
// RectMask2D: clips the drawing and the hit testing of its subtree to its own rectangle.
#pragma once
#include "engine/render/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/tracked.h"

namespace engine {

class Canvas : public ComponentT<Canvas> {
 public:
  Tracked<int> sortingOrder = 0;
  float scaleFactor() const { return m_scaleFactor; }
  // Fits the canvas's RectTransform to a screen of the given pixel size (done by the player each frame).
  void FitToScreen(int width, int height);

 protected:
  void Awake() override;

 private:
  float m_scaleFactor = 1;
};

class CanvasScaler : public ComponentT<CanvasScaler> {
 public:
  Tracked<Vector2> referenceResolution{Vector2(1080, 1920)};
  Tracked<float> matchWidthOrHeight = 0.5f;
  float ScaleFor(int width, int height) const;
};

class CanvasGroup : public ComponentT<CanvasGroup> {
 public:
  Tracked<float> alpha = 1.f;
  Tracked<bool> interactable = true;
  Tracked<bool> blocksRaycasts = true;
};

class RectMask2D : public ComponentT<RectMask2D> {};

}  // namespace engine
