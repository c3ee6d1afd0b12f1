// MirrorRule: marks an element that a right-to-left page (MirrorInRightToLeft) treats otherwise than by
// its general rule.
//   Keep  the element and everything under it stay left to right (equations, the number pad, the
//         answers' grid, whose order is the order of the answers);
//   Turn  a picture that points along the reading direction (the back arrow) and is symmetric about its
//         horizontal middle: it is turned half round, which for such a picture is its mirror image.
#pragma once
#include "engine/scene/component.h"

class MirrorRule : public engine::ComponentT<MirrorRule> {
 public:
  enum class Kind { Keep, Turn };
  Kind kind = Kind::Keep;
};
