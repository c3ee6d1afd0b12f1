// ChangeModepopUp: the pop-up in which the child picks multiplication or division. Each time it is
// shown it starts from the current profile's mode and marks that button as chosen; the choice is
// applied to the profile only by Return(), which also closes the pop-up.
#pragma once
#include <vector>

#include "core/mode.h"
#include "engine/scene/component.h"

class ChangeModepopUp : public engine::ComponentT<ChangeModepopUp> {
 public:
  // The two mode buttons' objects by Mode value (0 division, 1 multiplication); each has an animator
  // with the triggers "Clicked" and "Idle".
  std::vector<engine::Ref<engine::Object>> modes;
  Mode mode = Mode::DIVISION;

  void ChangeMode(Mode modeId);
  void Return();

  void VisitRefs(engine::RefVisitor& v) override { v(modes); }

 protected:
  void OnEnable() override;
};
