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
