/*
 * Turns queued pointer events, typed text and editing keys into calls on components. Process takes
 * the pointer events first; HandlePointer hit-tests an event, finds the nearest handling object
 * and calls its components through Deliver. A press fixes the objects for press, click and drag,
 * and later moves and releases go to those same objects, so a drag goes on after the pointer
 * leaves them. One static State keeps the press and the selection between events.
 */
#include "engine/ui/event_system.h"

#include "engine/render/input_queue.h"
#include "engine/scene/object.h"
#include "engine/scene/ui_revision.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/player_overlays.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {
struct State {
  Ref<Object> selected;
  bool pressed = false;
  Ref<Object> downObject;
  Ref<Object> clickObject;
  Ref<Object> dragObject;
  bool dragging = false;
  bool clickEligible = false;
  PointerEventData data;
};
State& S() {
  static State s;
  return s;
}

// Each kind is looked up on its own, so one press can have different owners: for a button inside a
// scroll view the click goes to the button and the drag to the view.
Object* FindHandlerObject(Object* hit, unsigned kind) {
  for (Object* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && (h->pointerEvents() & kind) && c->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

template <class F>
void Deliver(Object* o, unsigned kind, F&& f) {
  if (!o) return;
  // Gathered as Refs first, because a handler may add or destroy components while the calls run;
  // each target is tested again just before its call.
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components()) {
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (h && (h->pointerEvents() & kind) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
  }
  for (auto& r : targets) {
    Component* c = r.get();
    if (c && c->isActiveAndEnabled()) f(*dynamic_cast<PointerHandler*>(c));
  }
}

bool HitsTarget(const HitTarget& t, Vector2 p) {
  if (!t.blocksRaycasts) return false;
  // The rectangles date from the last drawing, but the graphic may have been destroyed or disabled
  // since, so its own state is read now.
  Graphic* g = t.graphic.get();
  if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) return false;
  if (!t.rect.Contains(p)) return false;
  if (t.clipped && !t.clip.Contains(p)) return false;
  return g->Raycast(p);
}

void HandlePointer(const std::vector<HitTarget>& targets, const PointerEvent& e) {
  State& s = S();
  if (e.type == PointerEvent::Type::Scroll) {
    // A wheel event has its own data, so it does not disturb the position and delta of a press in
    // progress.
    PointerEventData data;
    data.position = data.pressPosition = e.position;
    data.scroll = e.scroll;
    Object* hit = EventSystem::RaycastTop(targets, e.position);
    Deliver(FindHandlerObject(hit, PointerHandler::kScroll), PointerHandler::kScroll,
            [&](PointerHandler& h) { h.OnScroll(data); });
    return;
  }
  // Taken before position is overwritten: from (10, 10) to (14, 9) gives (4, -1).
  s.data.delta = e.position - s.data.position;
  s.data.position = e.position;
  switch (e.type) {
    case PointerEvent::Type::Down: {
      s.pressed = true;
      KeyNavigation::HideRing();  // pointing again: the focus is no longer the keyboard's
      s.dragging = false;
      s.clickEligible = true;
      s.data.pressPosition = e.position;
      s.data.delta = {};
      s.data.dragging = false;
      Object* hit = EventSystem::RaycastTop(targets, e.position);
      Selectable* sel = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
      EventSystem::SetSelectedGameObject(sel && sel->IsInteractable() ? &sel->gameObject() : nullptr);
      s.downObject = FindHandlerObject(hit, PointerHandler::kDown);
      s.clickObject = FindHandlerObject(hit, PointerHandler::kClick);
      s.dragObject = FindHandlerObject(hit, PointerHandler::kDrag);
      Deliver(s.downObject.get(), PointerHandler::kDown, [&](PointerHandler& h) { h.OnPointerDown(s.data); });
      if (Object* d = s.dragObject.get()) {
        bool immediate = false;
        // One component that drags at once starts the drag for every drag handler on the object.
        // clickEligible stays true, so the release can still click.
        Deliver(d, PointerHandler::kDrag, [&](PointerHandler& h) { immediate = immediate || h.dragsImmediately(); });
        if (immediate) {
          s.dragging = true;
          s.data.dragging = true;
          Deliver(d, PointerHandler::kDrag, [&](PointerHandler& h) { h.OnBeginDrag(s.data); });
          Deliver(d, PointerHandler::kDrag, [&](PointerHandler& h) { h.OnDrag(s.data); });
        }
      }
      break;
    }
    case PointerEvent::Type::Move: {
      if (!s.pressed) break;
      Object* d = s.dragObject.get();
      if (!d) break;
      // Measured from the press point, so slow moves add up: 6 across and 8 up is a distance of 10
      // and starts the drag. From then on the release is no click.
      if (!s.dragging && (e.position - s.data.pressPosition).Magnitude() >= EventSystem::kDragThreshold) {
        s.dragging = true;
        s.data.dragging = true;
        s.clickEligible = false;
        Deliver(d, PointerHandler::kDrag, [&](PointerHandler& h) { h.OnBeginDrag(s.data); });
      }
      if (s.dragging) Deliver(d, PointerHandler::kDrag, [&](PointerHandler& h) { h.OnDrag(s.data); });
      break;
    }
    case PointerEvent::Type::Scroll: break;
    case PointerEvent::Type::Up: {
      if (!s.pressed) break;
      s.pressed = false;
      Object* hit = EventSystem::RaycastTop(targets, e.position);
      // The mask has both bits, so a component that takes only kDown gets the release too,
      // wherever the pointer is by then.
      Deliver(s.downObject.get(), PointerHandler::kDown | PointerHandler::kUp,
              [&](PointerHandler& h) { h.OnPointerUp(s.data); });
      Object* click = s.clickObject.get();
      // The handler is looked up again from the release point, so pressing one child of a button
      // and releasing on another still clicks.
      if (click && s.clickEligible && FindHandlerObject(hit, PointerHandler::kClick) == click) {
        Deliver(click, PointerHandler::kClick, [&](PointerHandler& h) { h.OnPointerClick(s.data); });
      }
      if (s.dragging) {
        Deliver(s.dragObject.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnEndDrag(s.data); });
      }
      s.dragging = false;
      s.data.dragging = false;
      s.downObject.reset();
      s.clickObject.reset();
      s.dragObject.reset();
      break;
    }
  }
}

TextInputHandler* SelectedTextHandler() {
  Object* o = S().selected.get();
  if (!o || !o->activeInHierarchy()) return nullptr;
  for (const auto& c : o->components()) {
    if (auto* t = dynamic_cast<TextInputHandler*>(c.get()); t && c->isActiveAndEnabled()) return t;
  }
  return nullptr;
}
}  // namespace

Object* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(Object* object) {
  State& s = S();
  Object* previous = s.selected.get();
  if (previous == object) return;
  // Set before the handlers run, so they see the new selection and may change it themselves.
  s.selected = object;
  UiRevision::Bump();  // selectables show their selected state
  if (previous) {
    for (Selectable* sel : previous->GetComponents<Selectable>()) sel->OnDeselect();
  }
  // A deselect handler may have selected something else meanwhile; the newest choice wins.
  if (object && s.selected.get() == object) {
    for (Selectable* sel : object->GetComponents<Selectable>()) sel->OnSelect();
  }
}

Object* EventSystem::RaycastTop(const std::vector<HitTarget>& targets, Vector2 world) {
  for (size_t i = targets.size(); i-- > 0;) {
    if (HitsTarget(targets[i], world)) return &targets[i].graphic->gameObject();
  }
  return nullptr;
}

void EventSystem::Process(const std::vector<HitTarget>& targets) {
  State& s = S();
  for (const PointerEvent& e : InputQueue::TakePointer()) {
    // The overlay takes whole presses: once it took the press, its release and moves are its too.
    if (!s.pressed && PlayerOverlays::HandlePointer(e)) continue;
    HandlePointer(targets, e);
  }
  // Read after the pointer events, so a press in the same batch decides which field gets the text.
  // With no field selected, what was taken is dropped.
  std::string text = InputQueue::TakeText();
  std::vector<EditKey> keys = InputQueue::TakeEditKeys();
  if (text.empty() && keys.empty()) return;
  if (TextInputHandler* t = SelectedTextHandler()) {
    if (!text.empty()) t->OnTextInput(text);
    for (EditKey k : keys) {
      TextInputHandler* again = SelectedTextHandler();  // a key may end the edit
      if (!again) break;
      if (k == EditKey::Backspace) again->OnBackspace();
      else again->OnSubmit();
    }
  }
}

// Sends no release, end-of-drag or deselect calls. clickEligible and data may keep old values,
// since the next press sets them before use.
void EventSystem::Reset() {
  State& s = S();
  UiRevision::Bump();
  KeyNavigation::Reset();
  s.selected.reset();
  s.pressed = false;
  s.dragging = false;
  s.downObject.reset();
  s.clickObject.reset();
  s.dragObject.reset();
}

}  // namespace engine
