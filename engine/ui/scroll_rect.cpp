/*
 * Moves scrollable content inside a view and keeps a scrollbar in step with it. Drags and wheel
 * turns shift the content's anchoredPosition through MoveContent(), and Clamp() then pulls it back
 * into bounds. Bar and view are not joined by events: once a frame LateUpdate() compares the bar's
 * value with the one it last wrote, lets the bar lead if they differ, and otherwise writes the
 * view's position to the bar. Content and view are compared in world pixels, so they may sit under
 * different parents.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

// ---- Scrollbar ----

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.f, 1.f);
  // An unchanged value ends here, so a listener that sets the same value again does not loop.
  // Below, the value is stored and the handle moved before the event, so listeners see the new
  // state.
  if (v == m_value) return;
  m_value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(m_value);
}

void Scrollbar::SetSize(float s) {
  m_size = std::clamp(s, 0.f, 1.f);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float v = reverse ? 1 - m_value : m_value;
  // The handle travels only over the part of the track it does not cover. With size 0.2 and value
  // 0.5 it starts at 0.4 and ends at 0.6; at value 1 it ends exactly at 1.
  float start = v * (1 - m_size);
  if (vertical) {
    h->anchorMin = {0, start};
    h->anchorMax = {1, start + m_size};
  } else {
    h->anchorMin = {start, 0};
    h->anchorMax = {start + m_size, 1};
  }
  h->sizeDelta = {0, 0};
  h->anchoredPosition = {0, 0};
}

// Finds the value that would centre the handle on the pointer, the inverse of UpdateVisuals(). On
// a track 100 long with size 0.2, 80 is free, so a pointer at 50 gives (50 - 10) / 80 = 0.5. A
// handle that fills the track has nowhere to go and keeps its value.
float Scrollbar::ValueAt(Vector2 world) const {
  RectTransform* track = handleRect ? handleRect->parentRect() : nullptr;
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return m_value;
  Rect r = track->worldRect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float len = vertical ? r.height : r.width;
  float pos = vertical ? world.y - r.y : world.x - r.x;
  float free = (1 - m_size) * len;
  if (free <= 0) return m_value;
  float v = std::clamp((pos - m_size * len / 2) / free, 0.f, 1.f);
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  return reverse ? 1 - v : v;
}

void Scrollbar::OnBeginDrag(PointerEventData&) { m_grabOffset = 0; }

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  SetValue(ValueAt(e.position));
}

// ---- ScrollRect ----

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform *c = content.get(), *v = ViewRect();
  if (!c || !v) return 0;
  Rect cr = c->worldRect(), vr = v->worldRect();
  float hidden = cr.height - vr.height;
  if (hidden <= 0) return vr.y > cr.y ? 1.f : 0.f;
  // With content 500 high in a view of 200, 300 is hidden; content whose bottom lies 150 below the
  // view's gives 0.5.
  return std::clamp((vr.y - cr.y) / hidden, 0.f, 1.f);
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform *c = content.get(), *v = ViewRect();
  if (!c || !v) return 0;
  Rect cr = c->worldRect(), vr = v->worldRect();
  float hidden = cr.width - vr.width;
  if (hidden <= 0) return vr.x > cr.x ? 1.f : 0.f;
  return std::clamp((vr.x - cr.x) / hidden, 0.f, 1.f);
}

// The delta is in world pixels but anchoredPosition is in the parent's units, hence the division:
// under a scale of 2, 10 pixels become 5 units. A zero scale leaves that axis where it is.
void ScrollRect::MoveContent(Vector2 worldDelta) {
  RectTransform* c = content.get();
  if (!c) return;
  RectTransform* p = c->parentRect();
  Vector3 s = p ? p->lossyScale() : Vector3::one();
  c->anchoredPosition.x += s.x != 0 ? worldDelta.x / s.x : 0;
  c->anchoredPosition.y += s.y != 0 ? worldDelta.y / s.y : 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform *c = content.get(), *v = ViewRect();
  if (!c || !v) return;
  Rect cr = c->worldRect(), vr = v->worldRect();
  float hidden = cr.height - vr.height;
  // Solves the getter's formula for the content's bottom edge: with the view's bottom at 100, 300
  // hidden and value 0.5, it belongs at -50.
  MoveContent({0, (vr.y - std::clamp(value, 0.f, 1.f) * hidden) - cr.y});
  Clamp();
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  RectTransform *c = content.get(), *v = ViewRect();
  if (!c || !v) return;
  Rect cr = c->worldRect(), vr = v->worldRect();
  float hidden = cr.width - vr.width;
  MoveContent({(vr.x - std::clamp(value, 0.f, 1.f) * hidden) - cr.x, 0});
  Clamp();
}

// Measures one correction per axis and applies them together. For a view from 0 to 200 and content
// from -310 to 190, the top falls short by 10, so the content moves up 10. An axis whose scrolling
// is off is left alone, even out of bounds.
void ScrollRect::Clamp() {
  if (movementType != MovementType::Clamped) return;
  RectTransform *c = content.get(), *v = ViewRect();
  if (!c || !v) return;
  Rect cr = c->worldRect(), vr = v->worldRect();
  Vector2 d;
  if (cr.height <= vr.height) d.y = vr.yMax() - cr.yMax();
  else if (cr.yMax() < vr.yMax()) d.y = vr.yMax() - cr.yMax();
  else if (cr.y > vr.y) d.y = vr.y - cr.y;
  if (cr.width <= vr.width) d.x = vr.x - cr.x;
  else if (cr.x > vr.x) d.x = vr.x - cr.x;
  else if (cr.xMax() < vr.xMax()) d.x = vr.xMax() - cr.xMax();
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  if (d.x != 0 || d.y != 0) MoveContent(d);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
  MoveContent({horizontal ? e.delta.x : 0, vertical ? e.delta.y : 0});
  Clamp();
}

void ScrollRect::OnScroll(PointerEventData& e) {
  // A view that scrolls sideways alone takes a turn of the wheel sideways: further down is further on.
  if (vertical) MoveContent({horizontal ? e.scroll.x : 0, e.scroll.y});
  else if (horizontal) MoveContent({e.scroll.x != 0 ? e.scroll.x : -e.scroll.y, 0});
  Clamp();
}

void ScrollRect::SyncScrollbar() {
  Scrollbar* sb = verticalScrollbar.get();
  if (!sb) {
    // -1 lies outside the bar's range and means no value has been written yet, so a newly attached
    // bar takes the view's position instead of imposing its own.
    m_lastScrollbarValue = -1;
    return;
  }
  // The scrollbar was dragged since the last frame: it leads.
  if (m_lastScrollbarValue >= 0 && sb->value() != m_lastScrollbarValue) SetVerticalNormalizedPosition(sb->value());
  RectTransform *c = content.get(), *v = ViewRect();
  if (c && v) {
    float ch = c->worldRect().height, vh = v->worldRect().height;
    sb->SetSize(ch > 0 ? std::min(1.f, vh / ch) : 1.f);
    // The half-pixel margin keeps rounding in the world rectangles from showing the bar for
    // content that just fits.
    if (verticalScrollbarVisibility == ScrollbarVisibility::AutoHide) sb->gameObject().SetActive(ch > vh + 0.5f);
  }
  // Silent, so the bar's listeners hear of drags and not of the view's own movement. The value is
  // read back afterwards so that next frame's comparison is exact.
  sb->SetValueWithoutNotify(verticalNormalizedPosition());
  m_lastScrollbarValue = sb->value();
}

// Clamps first because content or view may have been resized since the last movement, and measures
// last so that the event carries the settled position. The negative starting value keeps the first
// frame from raising it.
void ScrollRect::LateUpdate() {
  Clamp();
  SyncScrollbar();
  Vector2 n{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  if (m_lastNormalized.x >= 0 && !(n == m_lastNormalized)) onValueChanged.Invoke(n);
  m_lastNormalized = n;
}

}  // namespace engine
