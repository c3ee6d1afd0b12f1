#include "engine/ui/toggle.h"

#include "engine/scene/scene.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* g) {
  group = g;
  if (g && m_isOn) g->NotifyToggleOn(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  ToggleGroup* g = group.get();
  if (m_isOn && g && !g->allowSwitchOff) return;
  SetIsOn(!m_isOn);
}

void Toggle::Set(bool on, bool notify) {
  // The mark follows the state also when it does not change: a toggle set up after it was shown (its
  // mark assigned later) must not keep showing a mark while off.
  if (on == m_isOn) {
    UpdateGraphic();
    return;
  }
  m_isOn = on;
  UpdateGraphic();
  if (on) {
    if (ToggleGroup* g = group.get()) g->NotifyToggleOn(this, notify);
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->canvasAlpha = m_isOn ? 1.f : 0.f;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : scene().FindObjectsOfType<Toggle>(true)) {
    if (t->group.get() == this) out.push_back(t);
  }
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles()) {
    if (t->isOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  for (Toggle* t : Toggles()) {
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  for (Toggle* t : Toggles()) {
    if (t == toggle) continue;
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

}  // namespace engine
