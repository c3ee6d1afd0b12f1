// MoreAppTransformBtn: the press feedback of one more-apps item. A press moves the item by the offset
// bound in the template and hides its shadows (it sinks onto them), a release moves it by its own offset
// and shows them again. When the item is disabled (the pop-up closes during a press) it goes back to
// the position it had when it was created, so no offset survives into the next opening. An item that
// shows a loader has its shadows switched off and keeps them off through presses.
#pragma once
#include <vector>

#include "engine/render/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"

class MoreAppTransformBtn : public engine::ComponentT<MoreAppTransformBtn> {
 public:
  // The drop shadows of the item's graphics (scene data).
  std::vector<engine::Ref<engine::Shadow>> _shadows;

  void ShadowSwitch(bool isOn);
  // Adds `offset` to the local y (positive moves up).
  void Move(int offset);
  void Up(int offset);
  void Down(int offset);

  bool isShadowOn() const { return _isShadowOn; }
  engine::Vector3 startPos() const { return _startPos; }

  void VisitRefs(engine::RefVisitor& v) override {
    v(_shadows);
    v(_object);
  }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void EnableShadows(bool enabled);

  engine::Ref<engine::RectTransform> _object;
  engine::Vector3 _startPos;
  bool _isShadowOn = true;
};
