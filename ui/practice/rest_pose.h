// RestPose: the look an element had when it was first created (its graphic's colour, its scale and the
// active flags of its children), put back by Restore(). A question page is a copy of the page that
// showed the previous question, so feedback left on an answer button (green, a tick, a cross) would
// carry over; the page restores its elements' rest poses when it is shown.
#pragma once
#include <vector>

#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/scene/component.h"

class RestPose : public engine::ComponentT<RestPose> {
 public:
  void Restore();
  bool recorded() const { return m_recorded; }

 protected:
  void Awake() override;

 private:
  // Recorded once; copies keep the original's record rather than their own (changed) look.
  bool m_recorded = false;
  bool m_hasColor = false;
  engine::Color m_color;
  engine::Vector3 m_scale{1, 1, 1};
  std::vector<bool> m_childActive;
};
