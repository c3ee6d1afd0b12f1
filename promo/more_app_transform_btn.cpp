/*
 * Moves an item's rect on press and release and toggles its shadows. ShadowSwitch records the
 * lasting choice in _isShadowOn, while presses call EnableShadows directly and leave that choice
 * intact.
 */
#include "promo/more_app_transform_btn.h"

void MoreAppTransformBtn::Awake() {
  ShadowSwitch(true);
  _object = GetComponent<engine::RectTransform>();
  if (_object) _startPos = _object->localPosition();
}

void MoreAppTransformBtn::ShadowSwitch(bool isOn) {
  _isShadowOn = isOn;
  EnableShadows(isOn);
}

void MoreAppTransformBtn::EnableShadows(bool enabled) {
  for (auto& shadow : _shadows) {
    if (shadow) shadow->SetEnabled(enabled);
  }
}

void MoreAppTransformBtn::Move(int offset) {
  if (!_object) return;
  engine::Vector3 p = _object->localPosition();
  p.y += static_cast<float>(offset);
  _object->SetLocalPosition(p);
}

void MoreAppTransformBtn::Down(int offset) {
  Move(offset);
  if (_isShadowOn) EnableShadows(false);
}

// The offset is added, not reset: Down(-6) then Up(4) leaves the item 2 lower until OnDisable
// restores _startPos.
void MoreAppTransformBtn::Up(int offset) {
  Move(offset);
  if (_isShadowOn) EnableShadows(true);
}

void MoreAppTransformBtn::OnDisable() {
  if (_object) _object->SetLocalPosition(_startPos);
  if (_isShadowOn) EnableShadows(true);
}
