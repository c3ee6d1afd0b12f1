/*
 * Turns a UI element's anchors, pivot, offset and size delta into rectangles and positions, and
 * turns wanted positions and sizes back into those fields. Reading goes up the parent chain by
 * recursion: rect() needs the parent's size, position() the parent's position and scale. The
 * setters solve the same equations backwards against the parent's geometry at the moment of the
 * call, so a parent that is resized later moves or resizes the element too.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  Object* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  RectTransform* p = parentRect();
  return p ? p->rect().size() : Vector2();
}

void RectTransform::FillParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

// Moves the lower-left corner and leaves the upper-right one still, by splitting the change
// between size and position according to the pivot. With size delta 100, pivot 0.5 and position 0,
// offsetMin goes from -50 to -30: the size delta becomes 80 and the position 10, so offsetMax
// stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta = sizeDelta - offset;
  anchoredPosition = anchoredPosition + offset.Scale(Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta = sizeDelta + offset;
  anchoredPosition = anchoredPosition + offset.Scale(pivot);
}

Rect RectTransform::rect() const {
  Vector2 ps = ParentSize();
  Vector2 size = (anchorMax - anchorMin).Scale(ps) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 ps = ParentSize();
  // Only what the anchors don't already give goes into sizeDelta: with a parent 400 wide and
  // anchors 0.25 to 0.75, a size of 150 is stored as -50.
  if (axis == Axis::Horizontal) sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
  else sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool end = edge == Edge::Right || edge == Edge::Top;
  float anchor = end ? 1.f : 0.f;
  if (horizontal) {
    anchorMin.x = anchorMax.x = anchor;
    sizeDelta.x = size;
    // The position names the pivot, not the edge. For the right edge with inset 10, size 100 and
    // pivot 0.5 it is -60, which puts the element's right side at -10.
    anchoredPosition.x = end ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = anchor;
    sizeDelta.y = size;
    anchoredPosition.y = end ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
  }
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vector2 amin = pr.min() + anchorMin.Scale(pr.size());
  Vector2 amax = pr.min() + anchorMax.Scale(pr.size());
  return amin + (amax - amin).Scale(pivot);
}

Vector3 RectTransform::localPosition() const {
  Vector2 p = AnchorReference() + anchoredPosition;
  return {p.x, p.y, localZ};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  anchoredPosition = p.xy() - AnchorReference();
  localZ = p.z;
}

Vector3 RectTransform::lossyScale() const {
  RectTransform* p = parentRect();
  Vector3 ps = p ? p->lossyScale() : Vector3::one();
  return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

Vector3 RectTransform::position() const {
  Vector3 local = localPosition();
  RectTransform* p = parentRect();
  if (!p) return local;
  Vector3 pp = p->position();
  Vector3 ps = p->lossyScale();
  return {pp.x + ps.x * local.x, pp.y + ps.y * local.y, pp.z + ps.z * local.z};
}

void RectTransform::SetPosition(Vector3 w) {
  RectTransform* p = parentRect();
  if (!p) {
    SetLocalPosition(w);
    return;
  }
  Vector3 pp = p->position();
  Vector3 ps = p->lossyScale();
  // A parent scaled to zero on an axis has no inverse there, so the local coordinate becomes 0
  // instead of infinity.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  SetLocalPosition({div(w.x - pp.x, ps.x), div(w.y - pp.y, ps.y), div(w.z - pp.z, ps.z)});
}

Rect RectTransform::worldRect() const {
  Vector3 pos = position();
  Vector3 s = lossyScale();
  Rect r = rect();
  float x0 = pos.x + s.x * r.x, x1 = pos.x + s.x * r.xMax();
  float y0 = pos.y + s.y * r.y, y1 = pos.y + s.y * r.yMax();
  // A negative scale swaps the two edges; sorting them keeps width and height from going negative,
  // which the hit test relies on.
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
  Vector3 pos = position();
  Vector3 s = lossyScale();
  return {s.x != 0 ? (world.x - pos.x) / s.x : 0, s.y != 0 ? (world.y - pos.y) / s.y : 0};
}

}  // namespace engine
