// The UI's input: pointer presses and releases are hit-tested against what was drawn, top-most first,
// and delivered to the nearest object (the hit one or an ancestor) that handles them; every handling
// component on that object gets the call. A graphic that handles nothing (e.g. a full-screen blocker
// image) swallows the touch. Inactive objects, disabled graphics, graphics with raycastTarget off and
// subtrees under a CanvasGroup that does not block raycasts are not hit. Non-interactable controls are
// hit (they still cover what lies beneath) but do not react.
// A press selects the nearest selectable (or clears the selection): the currently selected UI object.
// A release on the pressed object is a click. Moving more than the drag threshold while pressed starts
// a drag on the nearest drag handler (scroll views); sliders and scrollbars follow the pointer at once.
// A wheel scroll goes to the nearest scroll handler under the pointer (the list under it).
// The player's on-screen keyboard sees pointer events first. Typed text and editing keys go to the text
// field being edited (the selected object's TextInputHandler).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/scene/ref.h"

namespace engine {

class Object;
class Graphic;

struct PointerEventData {
  Vector2 position;  // world pixels
  Vector2 pressPosition;
  Vector2 delta;   // since the last event
  Vector2 scroll;  // OnScroll: how far to move the content, world pixels (y up)
  bool dragging = false;
};

// Mixed into components that react to the pointer; pointerEvents() says which calls they take.
class PointerHandler {
 public:
  enum : unsigned { kDown = 1, kUp = 2, kClick = 4, kDrag = 8, kScroll = 16 };
  virtual ~PointerHandler() = default;
  virtual unsigned pointerEvents() const = 0;
  // True for controls that follow the pointer from the press on (no drag threshold).
  virtual bool dragsImmediately() const { return false; }
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  // A mouse wheel or a touchpad's scroll over the handler (or a child), the pointer not pressed.
  virtual void OnScroll(PointerEventData&) {}
};

// One drawn graphic as the hit test sees it, in drawing order.
struct HitTarget {
  Ref<Graphic> graphic;
  Rect rect;  // world pixels
  bool clipped = false;
  Rect clip;
  bool blocksRaycasts = true;
};

// Components on the selected object that take typed text (text fields).
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnSubmit() = 0;  // Enter
  virtual void OnBackspace() = 0;
};

class EventSystem {
 public:
  static constexpr float kDragThreshold = 10;

  static Object* currentSelectedGameObject();
  static void SetSelectedGameObject(Object* object);

  // The object of the top-most graphic hit at `world`, or nullptr.
  static Object* RaycastTop(const std::vector<HitTarget>& targets, Vector2 world);

  // Delivers every queued pointer event, typed text and editing key. `targets` as last drawn.
  static void Process(const std::vector<HitTarget>& targets);
  // Forgets the press in progress and the selection (scene reload, tests).
  static void Reset();
};

}  // namespace engine
