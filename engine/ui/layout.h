// Automatic layout, run by the player before a frame in which something changed is hit-tested and
// drawn:
//   LayoutElement       overrides an element's minimum, preferred and flexible sizes (-1: not set), or
//                       takes it out of its parent's layout group (ignoreLayout);
//   Horizontal/VerticalLayoutGroup  place the active children in a row or column with padding, spacing
//                       and a child alignment, optionally controlling the children's sizes and expanding
//                       them to fill the space; a row whose child's LayoutElement says `startsRow` goes on
//                       in a new line below (each line laid out along the row on its own, the lines
//                       stacked `rowSpacing` apart), so one element can hold a card's rows as its children;
//   GridLayoutGroup     places children in cells of a fixed size, row by row from the upper left;
//   LayoutRow           places some of its object's children (those whose LayoutElement names the row) in
//                       a row across a horizontal band of the object, as a horizontal group places all of
//                       them; an object may have several, one per band, and its other children stay where
//                       they are, so a page's rows keep their elements right under the page;
//   ContentSizeFitter   sizes its own rectangle to its minimum or preferred size (e.g. a list's content
//                       that grows with its rows, a label that fits its text).
// Sizes are in reference units. Widths are settled first (the whole tree), then heights, so that a text's
// height follows the width it was given. Children placed by a group are anchored to the group's upper
// left corner.
#pragma once
#include "engine/render/text/text_block.h"
#include "engine/scene/component.h"
#include "engine/ui/tracked.h"

namespace engine {

class RectTransform;

struct RectOffset {
  Tracked<int> left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

class LayoutElement : public ComponentT<LayoutElement> {
 public:
  Tracked<bool> ignoreLayout = false;
  Tracked<float> minWidth = -1.f, minHeight = -1.f;
  Tracked<float> preferredWidth = -1.f, preferredHeight = -1.f;
  Tracked<float> flexibleWidth = -1.f, flexibleHeight = -1.f;
  // In a horizontal group: this child begins a new line of the row.
  Tracked<bool> startsRow = false;
  // The parent's LayoutRow whose `id` this is places the element (-1: none). An element of a row is not
  // in a layout group of the same parent.
  Tracked<int> layoutRow = -1;
  // In a LayoutRow: the element keeps its room while it is hidden (inactive), so its neighbours keep
  // their places (a corner button that may hide beside a title that must stay centred).
  Tracked<bool> keepsRoomHidden = false;
};

class LayoutGroup : public ComponentT<LayoutGroup> {
 public:
  RectOffset padding;
  Tracked<TextAnchor> childAlignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public ComponentT<HorizontalOrVerticalLayoutGroup, LayoutGroup> {
 public:
  Tracked<float> spacing = 0.f;
  Tracked<bool> childControlWidth = true;
  Tracked<bool> childControlHeight = true;
  Tracked<bool> childForceExpandWidth = true;
  Tracked<bool> childForceExpandHeight = true;
  // Places the children last to first along the group's axis (a row read right to left); in a row of
  // several lines, each line last to first.
  Tracked<bool> reverseArrangement = false;
  // The space between the lines of a row that has several (see LayoutElement::startsRow).
  Tracked<float> rowSpacing = 0.f;
  virtual bool isVertical() const { return false; }
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {};

class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  bool isVertical() const override { return true; }
};

class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Tracked<float> cellWidth = 100.f, cellHeight = 100.f;
  Tracked<float> spacingX = 0.f, spacingY = 0.f;
  Tracked<Constraint> constraint = Constraint::Flexible;
  Tracked<int> constraintCount = 2;
};

// One band of rows across its object: its members (children whose LayoutElement::layoutRow is `id`, in
// child order) are laid out along the object's width like a horizontal group's children, and each is
// placed in the band's height by `childAlignment` at its own height. The band is `height` high, its middle
// `centerY` above the object's middle (the units of an anchored position from the middle).
class LayoutRow : public ComponentT<LayoutRow> {
 public:
  Tracked<int> id = 0;
  Tracked<float> centerY = 0.f;
  Tracked<float> height = 0.f;
  // Only left and right count: the band's ends, from the object's edges.
  RectOffset padding;
  Tracked<TextAnchor> childAlignment = TextAnchor::MiddleCenter;
  Tracked<float> spacing = 0.f;
  // Whether the row sets its members' widths (from their minimum, preferred and flexible sizes) or places
  // them at their own widths.
  Tracked<bool> childControlWidth = true;
  Tracked<bool> childForceExpandWidth = false;
  // Last to first (a row read right to left).
  Tracked<bool> reverseArrangement = false;
};

class ContentSizeFitter : public ComponentT<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  Tracked<FitMode> horizontalFit = FitMode::Unconstrained;
  Tracked<FitMode> verticalFit = FitMode::Unconstrained;
};

namespace Layout {
// Minimum, preferred and flexible size of an element along an axis (0 horizontal, 1 vertical), from its
// layout group, text, image and layout element, as groups see it. `scale`: the canvas's scale factor.
float GetMinSize(const RectTransform& rt, int axis, float scale = 1);
float GetPreferredSize(const RectTransform& rt, int axis, float scale = 1);
float GetFlexibleSize(const RectTransform& rt, int axis);
// Lays out the subtree under `root` (active objects only).
void Rebuild(RectTransform& root, float scale);
}  // namespace Layout

}  // namespace engine
