// Image: draws a picture (or a plain colour rectangle when it has none) over its rectangle, tinted by
// its colour, optionally mirrored left to right. A Filled image shows only the part given by fillAmount (0..1), horizontally from the left
// or right, or vertically from the bottom or top, for progress bars. overrideSprite (set by buttons'
// state pictures) is shown instead of sprite while it is set.
// RawImage: draws a picture as it is (e.g. a downloaded banner), optionally a part of it (uvRect).
#pragma once
#include "engine/render/picture_tools.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public ComponentT<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };

  Tracked<PicturePtr> sprite;
  Tracked<PicturePtr> overrideSprite;
  Tracked<Type> type = Type::Simple;
  Tracked<FillMethod> fillMethod = FillMethod::Horizontal;
  Tracked<int> fillOrigin = 0;  // OriginHorizontal or OriginVertical, by fillMethod
  Tracked<float> fillAmount = 1.f;
  Tracked<bool> preserveAspect = false;
  // Draws the picture mirrored left to right (a right-to-left page's arrows and half stars).
  Tracked<bool> flipHorizontally = false;

  const PicturePtr& activeSprite() const { return overrideSprite ? overrideSprite.value() : sprite.value(); }
  void Populate(const UiDrawContext& ctx, const Rect& world) override;
};

class RawImage : public ComponentT<RawImage, Graphic> {
 public:
  Tracked<PicturePtr> texture;
  Tracked<Rect> uvRect{Rect(0, 0, 1, 1)};  // fractions of the picture, bottom-left origin
  void Populate(const UiDrawContext& ctx, const Rect& world) override;
};

}  // namespace engine
