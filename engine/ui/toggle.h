// Toggle: an on/off control. A tap flips it (in a group that does not allow switching off, a tap on the
// toggle that is on does nothing); onValueChanged(bool) is raised whenever the state changes, also from
// code through SetIsOn (SetIsOnWithoutNotify changes it silently). Its `graphic` (a check mark) is
// shown only while it is on.
// ToggleGroup: at most one toggle of the group is on; switching one on switches the others off.
// With allowSwitchOff false, the last toggle that is on stays on.
#pragma once
#include <vector>

#include "engine/ui/persistent_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public ComponentT<Toggle, Selectable> {
 public:
  PersistentEvent<bool> onValueChanged;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;

  bool isOn() const { return m_isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(ToggleGroup* g);

  unsigned pointerEvents() const override { return kDown | kUp | kClick; }
  void OnPointerClick(PointerEventData&) override;
  void VisitRefs(RefVisitor& v) override {
    Selectable::VisitRefs(v);
    v(graphic);
    v(group);
    onValueChanged.VisitRefs(v);
  }

 protected:
  void OnEnable() override { UpdateGraphic(); }

 private:
  void Set(bool on, bool notify);
  void UpdateGraphic();
  bool m_isOn = false;
};

class ToggleGroup : public ComponentT<ToggleGroup> {
 public:
  bool allowSwitchOff = false;
  // The group's toggles in the scene (inactive ones included), in hierarchy order.
  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> ActiveToggles() const;  // the ones that are on
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff(bool notify = true);
  // Called by a toggle that was switched on: the others go off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
};

}  // namespace engine
