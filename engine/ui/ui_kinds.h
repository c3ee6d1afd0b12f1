// What the UI's per-frame passes need to know of a component, by its concrete type: classified once per
// type (with dynamic_cast) and then looked up by typeid, so that idle frames do not pay for a cast per
// component per pass.
#pragma once
#include "engine/scene/component.h"

namespace engine {

namespace UiKind {
enum : unsigned {
  Rect = 1u << 0,
  Graphic = 1u << 1,
  Shadow = 1u << 2,
  CanvasGroup = 1u << 3,
  Mask = 1u << 4,
  Selectable = 1u << 5,
  HorizontalOrVerticalGroup = 1u << 6,
  GridGroup = 1u << 7,
  Fitter = 1u << 8,
  LayoutElement = 1u << 9,
  Text = 1u << 10,
  Image = 1u << 11,
  Row = 1u << 12,
};
}  // namespace UiKind

unsigned UiKindsOf(const Component& c);

// The kinds of all components of an object together.
inline unsigned UiKindsOfObject(const Object& o) {
  unsigned k = 0;
  for (const auto& c : o.components()) k |= UiKindsOf(*c);
  return k;
}

// The first component of `o` of the kind (null if none); T must be the class the kind stands for.
template <class T>
T* FindUi(const Object& o, unsigned kind) {
  for (const auto& c : o.components()) {
    if (UiKindsOf(*c) & kind) return static_cast<T*>(c.get());
  }
  return nullptr;
}

}  // namespace engine
