// RectTransform: the rectangle of a UI element relative to its parent's rectangle.
//   anchorMin/anchorMax  fractions of the parent's rectangle that the element's corners follow;
//   pivot                the point of the element (fractions of its own size) that its position names;
//   anchoredPosition     the pivot's offset from the anchor reference point (the anchors' rectangle
//                        interpolated at the pivot);
//   sizeDelta            the element's size minus the size of its anchors' rectangle;
//   offsetMin/offsetMax  the lower-left and upper-right corners' offsets from their anchors;
//   localScale           scale about the pivot (positions and sizes of children scale with it);
//   localRotation        degrees anticlockwise about the pivot, children included. It turns the drawing
//                        only: layout, world rectangles and hit tests see the element unturned.
// Local positions are the pivot's position in the parent's space, measured from the parent's pivot.
// World positions are pixels from the bottom-left of a screen-space canvas (the canvas root has its
// pivot at the screen's centre and the canvas scale). An element whose object has no parent
// RectTransform is a root: its local and world positions are its anchored position.
// Values are computed from the parent chain on demand, so they always reflect the present fields.
#pragma once
#include "engine/render/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/tracked.h"

namespace engine {

class RectTransform : public ComponentT<RectTransform> {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Tracked<Vector2> anchorMin{Vector2(0.5f, 0.5f)};
  Tracked<Vector2> anchorMax{Vector2(0.5f, 0.5f)};
  Tracked<Vector2> pivot{Vector2(0.5f, 0.5f)};
  Tracked<Vector2> anchoredPosition;
  Tracked<Vector2> sizeDelta{Vector2(100, 100)};
  Tracked<Vector3> localScale{Vector3(1, 1, 1)};
  Tracked<float> localRotation = 0.f;
  float localZ = 0;  // z of the local position; does not affect drawing

  // Convenience set-ups.
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors at the parent's corners and no offsets: the element exactly fills its parent.
  void FillParent();

  Vector2 offsetMin() const { return anchoredPosition - sizeDelta.Scale(pivot); }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta.Scale(Vector2::one() - pivot); }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  RectTransform* parentRect() const;
  // The rectangle in the element's own space (its pivot at the origin): (-pivot * size, size).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the element to one edge of the parent, `inset` from it, with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  Vector3 position() const;  // world
  void SetPosition(Vector3 p);
  Vector3 lossyScale() const;
  // The rectangle in world pixels (bottom-left origin, y up).
  Rect worldRect() const;
  // World point to the element's own space (pivot at origin) and back.
  Vector2 WorldToLocal(Vector2 world) const;
  bool ContainsWorldPoint(Vector2 world) const { return worldRect().Contains(world); }

  // The anchor reference point in the parent's space: where the pivot sits with anchoredPosition 0.
  Vector2 AnchorReference() const;

  // The automatic layout's sizes of this element in its current pass (engine/ui/layout.cpp), kept here so
  // that a layout pass needs no map of its own. Not state of the element: a pass number that is not the
  // running pass means "not measured yet".
  struct LayoutMemo {
    uint64_t pass = 0;
    float min = 0, preferred = 0, flexible = 0;
  };
  mutable LayoutMemo layoutMemo;

 private:
  Vector2 ParentSize() const;
};

}  // namespace engine
