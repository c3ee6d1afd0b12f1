#include "ui/framework/spin.h"

#include <cmath>

#include "engine/runtime/time.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

void Spin::Update() {
  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  // Rotation is anticlockwise: a clockwise turn lowers it.
  rt->localRotation = std::fmod(rt->localRotation - degreesPerSecond * engine::Time::deltaTime(), 360.0f);
}
