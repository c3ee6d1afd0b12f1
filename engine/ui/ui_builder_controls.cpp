// The control builders of ui_builder.h: toggle and toggle group, slider, number field, scroll view and
// layout groups, set up as pages repeat them.
#include <cmath>

#include "engine/render/shape_cache.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"

namespace engine::ui {
namespace {

// Rounds to the nearest whole number and turns a negative size into 0.
int Px(float v) { return std::max(0, static_cast<int>(std::lround(v))); }

// The text does not wrap: a label wider than its parent stays on its lines and sticks out equally
// on both sides.
Text* CenteredText(Object* parent, const std::string& name, const std::string& text, const ControlStyle& style,
                   Color color) {
  Text* t = CreateText(parent, name, text, style.fontSize);
  t->alignment = TextAnchor::MiddleCenter;
  t->color = color;
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  Stretch(t->rectTransform());
  return t;
}

}  // namespace

void RoundCorners(Image* image, float radius) {
  if (!image || radius <= 0) return;
  // Reads sizeDelta, which equals the size only while both anchors are on one point. Call this
  // before stretching an element, or the picture gets the wrong size or none.
  Vector2 size = image->rectTransform()->sizeDelta;
  if (size.x <= 0 || size.y <= 0) return;
  image->sprite = RoundedRectPicture(Px(size.x), Px(size.y), Px(radius));
}

Toggle* CreateToggle(Object* parent, const std::string& name, const std::string& label, Vector2 size,
                     const ControlStyle& style) {
  Image* box = CreateImage(parent, name, style.track, size);
  RoundCorners(box, style.radius);
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  toggle->targetGraphic = box;
  // The label twice: dark on the off face, and white on the mark, which covers the first while on.
  if (!label.empty()) CenteredText(&box->gameObject(), "Label", label, style, style.ink);
  // The mark fills the box but for a margin, so the off colour frames it.
  const float inset = std::min(size.x, size.y) * 0.08f;
  // The inset is 8% of the shorter side: a 200 x 100 box gives 8, so the mark is 184 x 84.
  Image* check = CreateImage(&box->gameObject(), "Checkmark", style.accent, {size.x - 2 * inset, size.y - 2 * inset});
  // Taking the inset off the radius keeps the two curves parallel: 24 - 8 = 16. At 0, RoundCorners
  // does nothing and the mark stays square.
  RoundCorners(check, std::max(0.f, style.radius - inset));
  // Lets a tap on the mark reach the box, which carries the Toggle.
  check->raycastTarget = false;
  toggle->graphic = check;
  if (!label.empty()) CenteredText(&check->gameObject(), "Label", label, style, style.surface);
  return toggle;
}

ToggleGroup* CreateToggleGroup(Object* parent, const std::string& name, Vector2 size, bool vertical, float spacing,
                               bool allowSwitchOff) {
  RectTransform* rt = CreateRect(parent, name, size);
  // Both group types share this base, so the settings below are written once for rows and columns.
  HorizontalOrVerticalLayoutGroup* g = nullptr;
  if (vertical) {
    g = rt->gameObject().AddComponent<VerticalLayoutGroup>();
  } else {
    g = rt->gameObject().AddComponent<HorizontalLayoutGroup>();
  }
  g->spacing = spacing;
  g->childAlignment = TextAnchor::MiddleCenter;
  // Without control or expansion by the group, each toggle keeps the cell size that AddToggle gave
  // it.
  g->childControlWidth = g->childControlHeight = false;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  auto* group = rt->gameObject().AddComponent<ToggleGroup>();
  group->allowSwitchOff = allowSwitchOff;
  return group;
}

Toggle* AddToggle(ToggleGroup* group, const std::string& name, const std::string& label, Vector2 cellSize,
                  const ControlStyle& style) {
  Toggle* t = CreateToggle(&group->gameObject(), name, label, cellSize, style);
  // Asked before the toggle joins: Toggles() finds members through their group field, so
  // afterwards the new toggle would count itself and none would be first.
  const bool first = group->Toggles().empty();
  t->group = group;
  // Needed for the later toggles too, though they are off already: Set updates the mark even when
  // the state stays the same, which hides it. No onValueChanged is raised while building.
  t->SetIsOnWithoutNotify(first);
  return t;
}

Slider* CreateSlider(Object* parent, const std::string& name, Vector2 size, float minValue, float maxValue,
                     bool wholeNumbers, bool withHandle, const ControlStyle& style) {
  Image* track = CreateImage(parent, name, style.track, size);
  // Capped at half the height, which gives round ends: a track 20 high with radius 24 uses 10.
  RoundCorners(track, std::min(style.radius, size.y / 2));
  auto* slider = track->gameObject().AddComponent<Slider>();
  RectTransform* area = CreateRect(&track->gameObject(), "Fill Area");
  Stretch(area);
  // Created at the track's full size only so that RoundCorners has a size to draw; the size is
  // cleared further down.
  Image* fill = CreateImage(&area->gameObject(), "Fill", style.accent, size);
  RoundCorners(fill, std::min(style.radius, size.y / 2));
  fill->raycastTarget = false;
  // Must come after RoundCorners, which skips an empty size. With no size of its own, the fill
  // covers exactly the span between its anchors.
  fill->rectTransform()->sizeDelta = {0, 0};
  slider->fillRect = fill->rectTransform();
  slider->targetGraphic = track;
  if (withHandle) {
    RectTransform* slide = CreateRect(&track->gameObject(), "Handle Slide Area");
    Stretch(slide);
    // The knob stands out above and below the track: a height of 40 gives 64, and half of that as
    // radius makes it a circle.
    const float knob = size.y * 1.6f;
    Image* handle = CreateImage(&slide->gameObject(), "Handle", style.surface, {knob, knob});
    RoundCorners(handle, knob / 2);
    // Both anchors share one point at half height, so the knob keeps its size instead of
    // stretching with the slide area.
    handle->rectTransform()->anchorMin = {0, 0.5f};
    handle->rectTransform()->anchorMax = {0, 0.5f};
    slider->handleRect = handle->rectTransform();
    // Replaces the track set above, so with a handle the slider's target graphic is the knob.
    slider->targetGraphic = handle;
  }
  slider->wholeNumbers = wholeNumbers;
  // Whole numbers and the range are set before the value, so the starting value is applied under
  // the final settings.
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  slider->SetValueWithoutNotify(minValue);
  return slider;
}

InputField* CreateNumberField(Object* parent, const std::string& name, const std::string& placeholder, Vector2 size,
                              int digits, const ControlStyle& style) {
  Image* bg = CreateImage(parent, name, style.surface, size);
  RoundCorners(bg, style.radius);
  auto* field = bg->gameObject().AddComponent<InputField>();
  field->contentType = InputField::ContentType::IntegerNumber;
  // A negative digit count becomes 0.
  field->characterLimit = std::max(0, digits);
  // The hint and the typed text fill the same rectangle with the same centring, so digits appear
  // where the hint stood.
  Text* hint = CenteredText(&bg->gameObject(), "Placeholder", placeholder, style, style.muted);
  Text* text = CenteredText(&bg->gameObject(), "Text", "", style, style.ink);
  field->placeholder = hint;
  field->textComponent = text;
  return field;
}

ScrollRect* CreateScrollView(Object* parent, const std::string& name, Vector2 size, bool withScrollbar, float spacing,
                             const ControlStyle& style) {
  Image* view = CreateImage(parent, name, style.track, size);
  RoundCorners(view, style.radius);
  const float bar = withScrollbar ? 24 : 0;
  // Half the corner radius, but at least 8, keeps the rows away from the rounded corners: radius
  // 24 gives 12.
  const float pad = std::max(8.f, style.radius / 2);
  ScrollViewParts parts;
  parts.insetLeft = parts.insetBottom = parts.insetTop = pad;
  // Leaves room for padding, bar and padding again: 12 + 24 + 12 = 48 with a scrollbar, 12
  // without.
  parts.insetRight = pad + (withScrollbar ? bar + pad : 0);
  ScrollRect* scroll = AddScrollView(&view->gameObject(), parts, spacing);
  if (withScrollbar) {
    // A child of the view and not of the viewport, so it neither scrolls with the rows nor is cut
    // by the viewport's mask.
    Image* track = CreateImage(&view->gameObject(), "Scrollbar Vertical", Color::clear(), {bar, 0});
    RectTransform* trt = track->rectTransform();
    trt->anchorMin = {1, 0};
    trt->anchorMax = {1, 1};
    trt->pivot = {1, 0.5f};
    // The anchors span the view's full height, so a negative height shortens the bar: in a view
    // 600 high with padding 12 it is 576. The pivot on the right edge makes the -pad below the gap
    // to the view's side.
    trt->sizeDelta = {bar, -2 * pad};
    trt->anchoredPosition = {-pad, 0};
    auto* sb = track->gameObject().AddComponent<Scrollbar>();
    sb->direction = Scrollbar::Direction::BottomToTop;
    RectTransform* area = CreateRect(&track->gameObject(), "Sliding Area");
    Stretch(area);
    // The length of four bar widths gives RoundCorners a real size to draw, here 24 x 96 with
    // radius 12.
    Image* handle = CreateImage(&area->gameObject(), "Handle", style.muted, {bar, bar * 4});
    RoundCorners(handle, bar / 2);
    sb->handleRect = handle->rectTransform();
    sb->targetGraphic = handle;
    scroll->verticalScrollbar = sb;
  }
  return scroll;
}

ScrollRect* AddScrollView(Object* view, const ScrollViewParts& parts, float spacing) {
  // With an empty viewport name the view is its own viewport: it must then have a RectTransform,
  // and the insets are not used.
  RectTransform* viewport = view->GetComponent<RectTransform>();
  if (!parts.viewport.empty()) {
    viewport = CreateRect(view, parts.viewport);
    Stretch(viewport, parts.insetLeft, parts.insetBottom, parts.insetRight, parts.insetTop);
  }
  viewport->gameObject().AddComponent<RectMask2D>();
  if (parts.catchDrags) viewport->gameObject().AddComponent<Image>()->color = Color::clear();
  RectTransform* content = CreateRect(&viewport->gameObject(), parts.content);
  // Anchored along the viewport's top edge with the pivot at the top, the content takes the
  // viewport's width and grows downwards, so the first row stays in place as rows are added.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->anchoredPosition = {0, 0};
  content->sizeDelta = {0, 0};
  auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = spacing;
  // Rows do not share out spare height; the fitter below sizes the column from what the rows ask
  // for.
  column->childForceExpandHeight = false;
  content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
  scroll->vertical = true;
  return scroll;
}

namespace {
// A row or a column: children keep their own sizes, placed one after another.
template <class Group>
Group* MakeLine(Object* element, float spacing, TextAnchor childAlignment) {
  // Adds the group to the element as it is and leaves its rectangle alone, which lets AddRow work
  // on an existing card.
  auto* g = element->AddComponent<Group>();
  g->spacing = spacing;
  g->childAlignment = childAlignment;
  g->childControlWidth = g->childControlHeight = false;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  return g;
}
}  // namespace

HorizontalLayoutGroup* CreateRow(Object* parent, const std::string& name, Vector2 size, float spacing,
                                 TextAnchor childAlignment) {
  return MakeLine<HorizontalLayoutGroup>(&CreateRect(parent, name, size)->gameObject(), spacing, childAlignment);
}

HorizontalLayoutGroup* AddRow(Object* element, float spacing, TextAnchor childAlignment, bool controlWidths) {
  auto* row = MakeLine<HorizontalLayoutGroup>(element, spacing, childAlignment);
  // Must follow MakeLine, which switches width control off. Heights stay with the children either
  // way.
  row->childControlWidth = controlWidths;
  return row;
}

VerticalLayoutGroup* CreateColumn(Object* parent, const std::string& name, Vector2 size, float spacing,
                                  TextAnchor childAlignment) {
  return MakeLine<VerticalLayoutGroup>(&CreateRect(parent, name, size)->gameObject(), spacing, childAlignment);
}

GridLayoutGroup* CreateGrid(Object* parent, const std::string& name, Vector2 size, Vector2 cell, Vector2 spacing,
                            int columns, TextAnchor childAlignment) {
  auto* g = CreateRect(parent, name, size)->gameObject().AddComponent<GridLayoutGroup>();
  g->cellWidth = cell.x;
  g->cellHeight = cell.y;
  g->spacingX = spacing.x;
  g->spacingY = spacing.y;
  // The column count is fixed, so further children add rows.
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // A count of 0 or less becomes a single column.
  g->constraintCount = std::max(1, columns);
  g->childAlignment = childAlignment;
  return g;
}

}  // namespace engine::ui
