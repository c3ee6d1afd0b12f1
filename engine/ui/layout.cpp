#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kinds.h"

namespace engine {
namespace {

struct Sizes {
  float min = 0, preferred = 0, flexible = 0;
};

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

bool Ignored(const RectTransform& rt) {
  auto* le = FindUi<LayoutElement>(rt.gameObject(), UiKind::LayoutElement);
  return le && le->enabled() && le->ignoreLayout;
}

bool StartsRow(const RectTransform& rt) {
  auto* le = FindUi<LayoutElement>(rt.gameObject(), UiKind::LayoutElement);
  return le && le->enabled() && le->startsRow;
}

// The id of the parent's LayoutRow that places the element (-1: none).
int RowOf(const RectTransform& rt) {
  auto* le = FindUi<LayoutElement>(rt.gameObject(), UiKind::LayoutElement);
  return le && le->enabled() ? le->layoutRow.value() : -1;
}

// Whether a hidden member of a LayoutRow keeps its room there.
bool KeepsRoom(const Object& o) {
  auto* le = FindUi<LayoutElement>(o, UiKind::LayoutElement);
  return le && le->enabled() && le->keepsRoomHidden && le->layoutRow >= 0;
}

// The layout children of an element (of its layout group, or with `row`, of that LayoutRow, whose
// hidden members that keep their room count too), in a list
// borrowed from a pool for as long as the object lives. Measuring nests (a group measures its children,
// which may be groups), so each depth has its own list; the lists keep their capacity, and an unchanged
// layout runs without allocating. Main thread only.
class LayoutChildren {
 public:
  explicit LayoutChildren(const RectTransform& rt, int row = -1) : m_list(Borrow()) {
    const Object& o = rt.gameObject();
    for (size_t i = 0; i < o.childCount(); ++i) {
      Object* child = o.GetChild(i);
      if (!child->activeSelf() && !(row >= 0 && KeepsRoom(*child))) continue;
      auto* c = FindUi<RectTransform>(*child, UiKind::Rect);
      if (c && !Ignored(*c) && RowOf(*c) == row) m_list.push_back(c);
    }
  }
  ~LayoutChildren() { --s_depth; }
  LayoutChildren(const LayoutChildren&) = delete;
  LayoutChildren& operator=(const LayoutChildren&) = delete;

  auto begin() const { return m_list.begin(); }
  auto end() const { return m_list.end(); }
  size_t size() const { return m_list.size(); }
  bool empty() const { return m_list.empty(); }
  RectTransform* operator[](size_t i) const { return m_list[i]; }
  // Where the line that begins at `begin` ends, in a row whose children may start new lines (always the
  // end in a column, or in a row without line breaks).
  size_t LineEnd(size_t begin, bool lines) const {
    size_t end = begin + 1;
    while (lines && end < m_list.size() && !StartsRow(*m_list[end])) ++end;
    return lines ? std::min(end, m_list.size()) : m_list.size();
  }
  bool HasLines(bool vertical) const {
    if (vertical) return false;
    for (size_t i = 1; i < m_list.size(); ++i)
      if (StartsRow(*m_list[i])) return true;
    return false;
  }

 private:
  static std::vector<RectTransform*>& Borrow() {
    // A deque keeps the lists of lower depths where they are when a deeper one is added.
    static std::deque<std::vector<RectTransform*>> pool;
    if (s_depth == pool.size()) pool.emplace_back();
    std::vector<RectTransform*>& list = pool[s_depth++];
    list.clear();
    return list;
  }
  static inline size_t s_depth = 0;
  std::vector<RectTransform*>& m_list;
};

class Pass {
 public:
  explicit Pass(float scale) : m_scale(scale > 0 ? scale : 1), m_id(++s_passes) {}

  // Each element is measured once per pass; the result is kept on the element.
  Sizes Get(const RectTransform& rt, int axis) {
    RectTransform::LayoutMemo& memo = rt.layoutMemo;
    if (memo.pass == m_id) return {memo.min, memo.preferred, memo.flexible};
    Sizes s = Compute(rt, axis);
    memo = {m_id, s.min, s.preferred, s.flexible};
    return s;
  }
  void Reset() { m_id = ++s_passes; }

 private:
  Sizes Compute(const RectTransform& rt, int axis) {
    Sizes s;
    const Object& o = rt.gameObject();
    const unsigned kinds = UiKindsOfObject(o);
    constexpr unsigned kSized = UiKind::HorizontalOrVerticalGroup | UiKind::GridGroup | UiKind::Text | UiKind::Image |
                                UiKind::LayoutElement;
    if (!(kinds & kSized)) return s;
    if (auto* g = FindUi<HorizontalOrVerticalLayoutGroup>(o, UiKind::HorizontalOrVerticalGroup); g && g->enabled())
      s = GroupSizes(*g, rt, axis);
    else if (auto* grid = FindUi<GridLayoutGroup>(o, UiKind::GridGroup); grid && grid->enabled())
      s = GridSizes(*grid, rt, axis);
    if (auto* t = FindUi<Text>(o, UiKind::Text); t && t->enabled()) {
      s.preferred = std::max(s.preferred, axis == 0 ? t->preferredWidth(m_scale) : t->preferredHeight(m_scale));
    }
    if (auto* img = FindUi<Image>(o, UiKind::Image); img && img->enabled() && img->activeSprite()) {
      s.preferred = std::max(
          s.preferred, static_cast<float>(axis == 0 ? img->activeSprite()->width() : img->activeSprite()->height()));
    }
    if (auto* le = FindUi<LayoutElement>(o, UiKind::LayoutElement); le && le->enabled()) {
      float mn = axis == 0 ? le->minWidth : le->minHeight;
      float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
      float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
      if (mn >= 0) s.min = mn;
      if (pr >= 0) s.preferred = pr;
      if (fl >= 0) s.flexible = fl;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
  }

  Sizes GroupSizes(const HorizontalOrVerticalLayoutGroup& g, const RectTransform& rt, int axis) {
    bool main = (axis == 1) == g.isVertical();
    bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
    bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
    float pad = static_cast<float>(axis == 0 ? g.padding.horizontal() : g.padding.vertical());
    LayoutChildren children(rt);
    const bool lines = children.HasLines(g.isVertical());
    Sizes total;
    // A row of several lines is as wide as its widest line and as high as its lines stacked.
    for (size_t begin = 0; begin < children.size();) {
      const size_t end = children.LineEnd(begin, lines);
      Sizes line = LineSizes(children, begin, end, axis, main, control, expand, g.spacing);
      if (main || !lines) {
        total.min = std::max(total.min, line.min);
        total.preferred = std::max(total.preferred, line.preferred);
        total.flexible = std::max(total.flexible, line.flexible);
      } else {
        const float gap = begin > 0 ? g.rowSpacing.value() : 0.f;
        total.min += line.min + gap;
        total.preferred += line.preferred + gap;
        total.flexible += line.flexible;
      }
      begin = end;
    }
    total.min += pad;
    total.preferred += pad;
    return total;
  }

 public:
  // The sizes of children [begin, end) laid along the group's axis (`main`) or across it.
  Sizes LineSizes(const LayoutChildren& children, size_t begin, size_t end, int axis, bool main, bool control,
                  bool expand, float spacing) {
    Sizes total;
    for (size_t i = begin; i < end; ++i) {
      Sizes cs = ChildSizes(*children[i], axis, control, expand);
      if (main) {
        total.min += cs.min;
        total.preferred += cs.preferred;
        total.flexible += cs.flexible;
      } else {
        total.min = std::max(total.min, cs.min);
        total.preferred = std::max(total.preferred, cs.preferred);
        total.flexible = std::max(total.flexible, cs.flexible);
      }
    }
    if (main && end - begin > 1) {
      total.min += spacing * static_cast<float>(end - begin - 1);
      total.preferred += spacing * static_cast<float>(end - begin - 1);
    }
    return total;
  }

 private:
  Sizes GridSizes(const GridLayoutGroup& g, const RectTransform& rt, int axis) {
    size_t n = LayoutChildren(rt).size();
    Sizes s;
    if (axis == 0) {
      float pad = static_cast<float>(g.padding.horizontal());
      int cols = 1, prefCols = 1;
      if (g.constraint == GridLayoutGroup::Constraint::FixedColumnCount)
        cols = prefCols = std::max(1, g.constraintCount.value());
      else if (g.constraint == GridLayoutGroup::Constraint::FixedRowCount)
        cols = prefCols =
            static_cast<int>((n + std::max(1, g.constraintCount.value()) - 1) / std::max(1, g.constraintCount.value()));
      else prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
      s.min = pad + (g.cellWidth + g.spacingX) * cols - g.spacingX;
      s.preferred = pad + (g.cellWidth + g.spacingX) * prefCols - g.spacingX;
    } else {
      float pad = static_cast<float>(g.padding.vertical());
      int cols = GridColumns(g, rt, n);
      int rows = static_cast<int>((n + cols - 1) / cols);
      s.min = s.preferred = pad + (g.cellHeight + g.spacingY) * rows - (rows > 0 ? g.spacingY.value() : 0.f);
    }
    return s;
  }

 public:
  static int GridColumns(const GridLayoutGroup& g, const RectTransform& rt, size_t n) {
    int count = std::max(1, g.constraintCount.value());
    if (g.constraint == GridLayoutGroup::Constraint::FixedColumnCount) return count;
    if (g.constraint == GridLayoutGroup::Constraint::FixedRowCount)
      return std::max(1, static_cast<int>((n + count - 1) / count));
    float width = rt.rect().width - static_cast<float>(g.padding.horizontal());
    return std::max(1, static_cast<int>(std::floor((width + g.spacingX + 0.001f) / (g.cellWidth + g.spacingX))));
  }

  Sizes ChildSizes(const RectTransform& c, int axis, bool control, bool expand) {
    Sizes s;
    if (control) {
      s = Get(c, axis);
    } else {
      s.min = s.preferred = Axis(c.sizeDelta, axis);
    }
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
  }

 private:
  float m_scale;
  uint64_t m_id;
  static inline uint64_t s_passes = 0;
};

void SetChildAlongAxis(RectTransform& c, int axis, float pos, float size) {
  c.anchorMin = {0, 1};
  c.anchorMax = {0, 1};
  if (axis == 0) {
    c.sizeDelta.x = size;
    c.anchoredPosition.x = pos + size * c.pivot.x;
  } else {
    c.sizeDelta.y = size;
    c.anchoredPosition.y = -pos - size * (1 - c.pivot.y);
  }
}

float AlignmentOnAxis(const LayoutGroup& g, int axis) {
  return axis == 0 ? AnchorColumn(g.childAlignment) * 0.5f : AnchorRow(g.childAlignment) * 0.5f;
}

float StartOffset(const LayoutGroup& g, const RectTransform& rt, int axis, float requiredWithoutPadding) {
  float pad = static_cast<float>(axis == 0 ? g.padding.horizontal() : g.padding.vertical());
  float available = Axis(rt.rect().size(), axis);
  float surplus = available - (requiredWithoutPadding + pad);
  return static_cast<float>(axis == 0 ? g.padding.left : g.padding.top) + surplus * AlignmentOnAxis(g, axis);
}

// How a line is laid along its axis, as a group or a row asks.
struct LineRule {
  float padStart = 0, padEnd = 0;
  float alignment = 0;  // where a line shorter than its space sits: 0 at the start, 0.5 the middle, 1 the end
  float spacing = 0;
  bool reverse = false, control = true, expand = false;
};

LineRule GroupLine(const HorizontalOrVerticalLayoutGroup& g, int axis) {
  return {static_cast<float>(axis == 0 ? g.padding.left : g.padding.top),
          static_cast<float>(axis == 0 ? g.padding.right : g.padding.bottom),
          AlignmentOnAxis(g, axis),
          g.spacing,
          g.reverseArrangement,
          axis == 0 ? g.childControlWidth : g.childControlHeight,
          axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight};
}

// Places children [begin, end) one after another along `axis` in a space `size` long (padding included).
void SetLine(Pass& pass, const LineRule& r, float size, int axis, const LayoutChildren& children, size_t begin,
             size_t end, Sizes total) {
  const float pad = r.padStart + r.padEnd;
  total.min += pad;
  total.preferred += pad;
  float pos = r.padStart;
  float flexMultiplier = 0;
  float surplus = size - total.preferred;
  float totalFlex = 0;
  for (size_t i = begin; i < end; ++i) totalFlex += pass.ChildSizes(*children[i], axis, r.control, r.expand).flexible;
  if (surplus > 0) {
    if (totalFlex == 0) pos = r.padStart + surplus * r.alignment;
    else flexMultiplier = surplus / totalFlex;
  }
  float lerp = 0;
  if (total.min != total.preferred) lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
  for (size_t i = 0; i < end - begin; ++i) {
    RectTransform* c = children[r.reverse ? end - 1 - i : begin + i];
    Sizes cs = pass.ChildSizes(*c, axis, r.control, r.expand);
    float childSize = cs.min + (cs.preferred - cs.min) * lerp + cs.flexible * flexMultiplier;
    if (r.control) {
      SetChildAlongAxis(*c, axis, pos, childSize);
    } else {
      float own = Axis(c->sizeDelta, axis);
      SetChildAlongAxis(*c, axis, pos + (childSize - own) * r.alignment, own);
    }
    pos += childSize + r.spacing;
  }
}

// Places children [begin, end) across the group's axis, in a band from `start` that is `band` long (the
// whole rectangle for a single line).
void SetAcross(Pass& pass, const HorizontalOrVerticalLayoutGroup& g, RectTransform& rt, int axis,
               const LayoutChildren& children, size_t begin, size_t end, float start, float band) {
  bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
  bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
  float size = Axis(rt.rect().size(), axis);
  float pad = static_cast<float>(axis == 0 ? g.padding.horizontal() : g.padding.vertical());
  const bool whole = band < 0;
  float inner = whole ? size - pad : band;
  for (size_t i = begin; i < end; ++i) {
    RectTransform* c = children[i];
    Sizes cs = pass.ChildSizes(*c, axis, control, expand);
    float own = Axis(c->sizeDelta, axis);
    float required = control ? std::clamp(inner, cs.min, cs.flexible > 0 ? (whole ? size : band) : cs.preferred) : own;
    float at = whole ? StartOffset(g, rt, axis, required) : start + (band - required) * AlignmentOnAxis(g, axis);
    SetChildAlongAxis(*c, axis, at, required);
  }
}

void SetGroupChildren(Pass& pass, const HorizontalOrVerticalLayoutGroup& g, RectTransform& rt, int axis) {
  bool main = (axis == 1) == g.isVertical();
  bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
  bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
  LayoutChildren children(rt);
  const bool lines = children.HasLines(g.isVertical());
  if (!lines) {
    if (main) {
      // What the children ask for, not what the element asks of its own parent (its picture's or its
      // LayoutElement's size), is what the line shares out.
      SetLine(pass, GroupLine(g, axis), Axis(rt.rect().size(), axis), axis, children, 0, children.size(),
              pass.LineSizes(children, 0, children.size(), axis, true, control, expand, g.spacing));
    } else {
      SetAcross(pass, g, rt, axis, children, 0, children.size(), 0, -1);
    }
    return;
  }
  if (main) {
    for (size_t begin = 0; begin < children.size();) {
      const size_t end = children.LineEnd(begin, true);
      SetLine(pass, GroupLine(g, axis), Axis(rt.rect().size(), axis), axis, children, begin, end,
              pass.LineSizes(children, begin, end, axis, true, control, expand, g.spacing));
      begin = end;
    }
    return;
  }
  // The lines stacked from the top, the block of them placed by the group's alignment.
  float pad = static_cast<float>(g.padding.vertical());
  float pos = StartOffset(g, rt, axis, pass.Get(rt, axis).preferred - pad);
  for (size_t begin = 0; begin < children.size();) {
    const size_t end = children.LineEnd(begin, true);
    const float band = pass.LineSizes(children, begin, end, axis, false, control, expand, g.spacing).preferred;
    SetAcross(pass, g, rt, axis, children, begin, end, pos, band);
    pos += band + g.rowSpacing;
    begin = end;
  }
}

void SetGridChildren(const GridLayoutGroup& g, RectTransform& rt, int axis) {
  LayoutChildren children(rt);
  if (children.empty()) return;
  int cols = Pass::GridColumns(g, rt, children.size());
  int rows = static_cast<int>((children.size() + cols - 1) / cols);
  int usedCols = std::min<int>(cols, static_cast<int>(children.size()));
  float required = axis == 0 ? usedCols * (g.cellWidth + g.spacingX) - g.spacingX
                             : rows * (g.cellHeight + g.spacingY) - g.spacingY;
  float start = StartOffset(g, rt, axis, required);
  for (size_t i = 0; i < children.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    if (axis == 0) SetChildAlongAxis(*children[i], 0, start + col * (g.cellWidth + g.spacingX), g.cellWidth);
    else SetChildAlongAxis(*children[i], 1, start + row * (g.cellHeight + g.spacingY), g.cellHeight);
  }
}

// Places the members of each LayoutRow of the object: along the row as a line, and across it in the band.
void SetRows(Pass& pass, RectTransform& rt, int axis) {
  for (const auto& component : rt.gameObject().components()) {
    if (!(UiKindsOf(*component) & UiKind::Row) || !component->enabled()) continue;
    const auto& row = static_cast<const LayoutRow&>(*component);
    LayoutChildren members(rt, row.id);
    if (members.empty()) continue;
    if (axis == 0) {
      const LineRule rule{static_cast<float>(row.padding.left),
                          static_cast<float>(row.padding.right),
                          AnchorColumn(row.childAlignment) * 0.5f,
                          row.spacing,
                          row.reverseArrangement,
                          row.childControlWidth,
                          row.childForceExpandWidth};
      SetLine(pass, rule, rt.rect().width, 0, members, 0, members.size(),
              pass.LineSizes(members, 0, members.size(), 0, true, rule.control, rule.expand, rule.spacing));
      continue;
    }
    const float top = rt.rect().height * 0.5f - row.centerY - row.height * 0.5f;
    for (RectTransform* c : members) {
      const float own = c->sizeDelta.y;
      SetChildAlongAxis(*c, 1, top + (row.height - own) * AnchorRow(row.childAlignment) * 0.5f, own);
    }
  }
}

void SetAxis(Pass& pass, RectTransform& rt, int axis) {
  const Object& o = rt.gameObject();
  const unsigned kinds = UiKindsOfObject(o);
  if (!(kinds & (UiKind::Fitter | UiKind::HorizontalOrVerticalGroup | UiKind::GridGroup | UiKind::Row))) {
    for (size_t i = 0; i < o.childCount(); ++i) {
      Object* child = o.GetChild(i);
      if (!child->activeSelf()) continue;
      if (auto* c = FindUi<RectTransform>(*child, UiKind::Rect)) SetAxis(pass, *c, axis);
    }
    return;
  }
  if (auto* f = FindUi<ContentSizeFitter>(o, UiKind::Fitter); f && f->enabled()) {
    auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
    if (mode != ContentSizeFitter::FitMode::Unconstrained) {
      Sizes s = pass.Get(rt, axis);
      rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                   mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred);
    }
  }
  if (auto* g = FindUi<HorizontalOrVerticalLayoutGroup>(o, UiKind::HorizontalOrVerticalGroup); g && g->enabled())
    SetGroupChildren(pass, *g, rt, axis);
  else if (auto* grid = FindUi<GridLayoutGroup>(o, UiKind::GridGroup); grid && grid->enabled())
    SetGridChildren(*grid, rt, axis);
  if (kinds & UiKind::Row) SetRows(pass, rt, axis);
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object* child = o.GetChild(i);
    if (!child->activeSelf()) continue;
    if (auto* c = FindUi<RectTransform>(*child, UiKind::Rect)) SetAxis(pass, *c, axis);
  }
}

}  // namespace

namespace Layout {
float GetMinSize(const RectTransform& rt, int axis, float scale) { return Pass(scale).Get(rt, axis).min; }
float GetPreferredSize(const RectTransform& rt, int axis, float scale) { return Pass(scale).Get(rt, axis).preferred; }
float GetFlexibleSize(const RectTransform& rt, int axis) { return Pass(1).Get(rt, axis).flexible; }

void Rebuild(RectTransform& root, float scale) {
  Pass pass(scale);
  SetAxis(pass, root, 0);
  pass.Reset();
  SetAxis(pass, root, 1);
}
}  // namespace Layout

}  // namespace engine
