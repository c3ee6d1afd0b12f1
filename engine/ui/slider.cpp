/*
 * Keeps a number within two bounds and shows it as a fraction of the way between them. Pointer
 * positions become a fraction in OnDrag(), then a value in SetNormalizedValue(), and pass through
 * Set(), which limits, stores, redraws and notifies in that order.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The bounds are sorted because std::clamp is undefined when the lower exceeds the upper, and
  // minValue may be set above maxValue.
  v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  float clamped = Clamp(v);
  if (clamped == m_value) return;
  m_value = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(m_value);
}

void Slider::SetMinValue(float v) {
  m_min = v;
  Set(m_value, true);
  // Set() returns early if the value still fits, yet its fraction has changed: value 5 in 0 to 10
  // sits at 0.5, but in 4 to 10 at about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  m_max = v;
  Set(m_value, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (m_max == m_min) return 0;
  return std::clamp((m_value - m_min) / (m_max - m_min), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(m_min + (m_max - m_min) * std::clamp(n, 0.f, 1.f)); }

// Reversed directions stretch the fill from the far end: at 0.3 it covers 0.7 to 1, and the handle
// sits at 0.7.
void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
  if (RectTransform* f = fillRect.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    if (axis == 0) (reverse ? amin.x : amax.x) = reverse ? 1 - n : n;
    else (reverse ? amin.y : amax.y) = reverse ? 1 - n : n;
    f->anchorMin = amin;
    f->anchorMax = amax;
  }
  if (RectTransform* h = handleRect.get()) {
    float at = reverse ? 1 - n : n;
    if (axis == 0) h->anchorMin.x = h->anchorMax.x = at;
    else h->anchorMin.y = h->anchorMax.y = at;
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  // The area the fill moves in: the fill's parent, else the slider itself.
  RectTransform* area = nullptr;
  if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Rect r = area->worldRect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float n = vertical ? (r.height > 0 ? (e.position.y - r.y) / r.height : 0)
                     : (r.width > 0 ? (e.position.x - r.x) / r.width : 0);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  // A pointer beyond the area gives a fraction outside 0 to 1, which is limited here to the nearer
  // end.
  SetNormalizedValue(n);
}

}  // namespace engine
