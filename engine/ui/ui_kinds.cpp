#include "engine/ui/ui_kinds.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

namespace engine {

unsigned UiKindsOf(const Component& c) {
  // Keyed by the address of the type's type_info (one per type in this program): hashing type names
  // would cost more than the casts it saves.
  static std::unordered_map<const std::type_info*, unsigned> kinds;
  // A small direct-mapped cache in front of the map: the passes ask for the same few types all the time.
  struct Slot {
    const std::type_info* type = nullptr;
    unsigned kinds = 0;
  };
  static Slot slots[64];
  const std::type_info* type = &typeid(c);
  Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
  if (slot.type == type) return slot.kinds;
  auto it = kinds.find(type);
  if (it != kinds.end()) {
    slot = {type, it->second};
    return it->second;
  }
  const Component* p = &c;
  unsigned k = 0;
  if (dynamic_cast<const RectTransform*>(p)) k |= UiKind::Rect;
  if (dynamic_cast<const Graphic*>(p)) k |= UiKind::Graphic;
  if (dynamic_cast<const Shadow*>(p)) k |= UiKind::Shadow;
  if (dynamic_cast<const CanvasGroup*>(p)) k |= UiKind::CanvasGroup;
  if (dynamic_cast<const RectMask2D*>(p)) k |= UiKind::Mask;
  if (dynamic_cast<const Selectable*>(p)) k |= UiKind::Selectable;
  if (dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(p)) k |= UiKind::HorizontalOrVerticalGroup;
  if (dynamic_cast<const GridLayoutGroup*>(p)) k |= UiKind::GridGroup;
  if (dynamic_cast<const ContentSizeFitter*>(p)) k |= UiKind::Fitter;
  if (dynamic_cast<const LayoutElement*>(p)) k |= UiKind::LayoutElement;
  if (dynamic_cast<const Text*>(p)) k |= UiKind::Text;
  if (dynamic_cast<const Image*>(p)) k |= UiKind::Image;
  if (dynamic_cast<const LayoutRow*>(p)) k |= UiKind::Row;
  kinds.emplace(type, k);
  slot = {type, k};
  return k;
}

}  // namespace engine
