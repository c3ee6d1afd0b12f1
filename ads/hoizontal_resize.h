// HoizontalResize: shortens a full-height panel so that it ends above the advert banner. Each time it
// is shown it takes the banner height from the advert side (0 without one) as the free space at the
// bottom and sets the panel's height to the reference canvas height minus that space.
#pragma once
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

class HoizontalResize : public engine::ComponentT<HoizontalResize> {
 public:
  static constexpr int32_t minOffset = 50;
  static constexpr float kReferenceHeight = 1920.0f;

  engine::Ref<engine::RectTransform> toResize;
  float bottomOffset = 200.0f;  // reference units kept free at the bottom

  void Resize();
  // Stores the larger of `value` and minOffset; applied at the next Resize().
  void SetBottomOffset(float value);
  // Stores `value` as it is; applied at the next Resize().
  void BottomAutoOffsetToBanerHeight(float value) { bottomOffset = value; }

  void VisitRefs(engine::RefVisitor& v) override { v(toResize); }

 protected:
  void Start() override;
  void OnEnable() override;
};
