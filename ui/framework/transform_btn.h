// TransformBtn: shifts its element vertically (bound to button events in the scene, e.g. a press that
// sinks and a release that rises).
#pragma once
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

class TransformBtn : public engine::ComponentT<TransformBtn> {
 public:
  // Adds `offset` to the element's local y (positive moves up).
  void Move(int offset);
  void VisitRefs(engine::RefVisitor& v) override { v(_object); }

 protected:
  void Awake() override { _object = GetComponent<engine::RectTransform>(); }

 private:
  engine::Ref<engine::RectTransform> _object;
};
