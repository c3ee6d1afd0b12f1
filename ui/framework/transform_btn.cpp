/*
 * Moves an element by relative steps, so Move(-8) followed by Move(8) restores its height.
 */
#include "ui/framework/transform_btn.h"

void TransformBtn::Move(int offset) {
  engine::RectTransform* rt = _object.get();
  if (!rt) return;
  engine::Vector3 p = rt->localPosition();
  p.y += static_cast<float>(offset);
  rt->SetLocalPosition(p);
}
