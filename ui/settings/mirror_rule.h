// MirrorRule: marks an element that a right-to-left page (MirrorInRightToLeft) treats otherwise than by
// its general rule.
//   Keep  the element and everything under it stay left to right (equations, the number pad, the
//         answers' grid, whose order is the order of the answers);
//   Flip  a picture that has a direction (the back arrow, a half star): it is drawn mirrored.
#pragma once
#include "engine/scene/component.h"

class MirrorRule : public engine::ComponentT<MirrorRule> {
 public:
  enum class Kind { Keep, Flip };
  Kind kind = Kind::Keep;
};
