// Button: a selectable that raises onClick when a press is released on it while it is interactable.
// onClick holds scene bindings (kept and remapped by copies) and code bindings (removable all at once):
//   button->onClick.AddPersistentListener(page, &Learn::Answer, 2);   // scene binding with an argument
//   auto id = button->onClick.AddListener([] { ... });                // code binding
//   button->onClick.RemoveAllListeners();                             // drops code bindings only
#pragma once
#include "engine/ui/persistent_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public ComponentT<Button, Selectable> {
 public:
  PersistentEvent<> onClick;

  unsigned pointerEvents() const override { return kDown | kUp | kClick; }
  void OnPointerClick(PointerEventData&) override;
  // Clicks the button as a tap would (when it is active and interactable).
  void Press();
  void VisitRefs(RefVisitor& v) override {
    Selectable::VisitRefs(v);
    onClick.VisitRefs(v);
  }
};

// EventTrigger: scene bindings for the press, release and click of any element (press feedback of
// buttons: sink while pressed, rise on release).
class EventTrigger : public ComponentT<EventTrigger>, public PointerHandler {
 public:
  PersistentEvent<> onPointerDown;
  PersistentEvent<> onPointerUp;
  PersistentEvent<> onPointerClick;

  unsigned pointerEvents() const override { return kDown | kUp | kClick; }
  void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
  void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
  void VisitRefs(RefVisitor& v) override {
    onPointerDown.VisitRefs(v);
    onPointerUp.VisitRefs(v);
    onPointerClick.VisitRefs(v);
  }
};

}  // namespace engine
