// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (the scroll view's own rectangle
// when not set) along the enabled directions, kept within bounds (the content's edges never come inside
// the viewport's; content smaller than the viewport stays at its top/left). verticalNormalizedPosition is
// 0 at the bottom and 1 at the top. A Scrollbar attached as verticalScrollbar shows the position and the
// visible share and scrolls the view when it is dragged; detach it by setting the field empty. With
// ScrollbarVisibility::AutoHide the bar's object is active only while the content is taller than the
// viewport. Put a RectMask2D on the viewport to clip the content.
// Scrollbar: a handle inside a track; value 0..1 along its direction, size 0..1 (the handle's share).
#pragma once
#include "engine/render/geometry.h"
#include "engine/ui/persistent_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public ComponentT<Scrollbar, Selectable> {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  PersistentEvent<float> onValueChanged;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::BottomToTop;

  float value() const { return m_value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return m_size; }
  void SetSize(float s);

  unsigned pointerEvents() const override { return kDown | kUp | kDrag; }
  bool dragsImmediately() const override { return true; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void VisitRefs(RefVisitor& v) override {
    Selectable::VisitRefs(v);
    v(handleRect);
    onValueChanged.VisitRefs(v);
  }

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  float ValueAt(Vector2 world) const;
  float m_value = 0;
  float m_size = 0.2f;
  float m_grabOffset = 0;
};

class ScrollRect : public ComponentT<ScrollRect>, public PointerHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };
  enum class ScrollbarVisibility { Permanent, AutoHide };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  Ref<Scrollbar> verticalScrollbar;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  PersistentEvent<Vector2> onValueChanged;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);

  unsigned pointerEvents() const override { return kDrag | kScroll; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // The wheel moves the content as a drag of the same distance would.
  void OnScroll(PointerEventData& e) override;
  void VisitRefs(RefVisitor& v) override {
    v(content);
    v(viewport);
    v(verticalScrollbar);
    onValueChanged.VisitRefs(v);
  }

 protected:
  void LateUpdate() override;

 private:
  RectTransform* ViewRect() const;
  void MoveContent(Vector2 worldDelta);
  void Clamp();
  void SyncScrollbar();
  float m_lastScrollbarValue = -1;
  Vector2 m_lastNormalized{-1, -1};
};

}  // namespace engine
