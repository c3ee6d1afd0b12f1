// Shadow: a drop shadow of the graphics on the same object, drawn beneath them, moved by effectDistance
// (reference units; negative y is down) and coloured effectColor (its alpha times the graphic's).
// Disable the component to hide the shadow.
#pragma once
#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/tracked.h"

namespace engine {

class Shadow : public ComponentT<Shadow> {
 public:
  Tracked<Color> effectColor{Color(0, 0, 0, 0.5f)};
  Tracked<Vector2> effectDistance{Vector2(1, -1)};
};

}  // namespace engine
