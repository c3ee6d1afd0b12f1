// Spin: turns its object steadily about its pivot while it is shown (a loader's mark, so that a wait
// visibly goes on). Clockwise at `degreesPerSecond` of frame time.
#pragma once
#include "engine/scene/component.h"

class Spin : public engine::ComponentT<Spin> {
 public:
  float degreesPerSecond = 270;

 protected:
  void Update() override;
};
