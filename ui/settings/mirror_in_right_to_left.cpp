#include "ui/settings/mirror_in_right_to_left.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "localisation/i18n.h"
#include "localisation/i18n_text.h"
#include "ui/settings/mirror_rule.h"

namespace {


// Whether the parent's layout group places the element (an element that the group ignores keeps its
// authored place, which mirrors).
bool PlacedByGroup(const engine::Object& o) {
  const engine::Object* parent = o.parent();
  if (!parent) return false;
  auto* le = o.GetComponent<engine::LayoutElement>();
  if (le && le->enabled() && le->ignoreLayout) return false;
  const int row = le && le->enabled() ? le->layoutRow.value() : -1;
  if (row >= 0) {
    for (const engine::LayoutRow* r : parent->GetComponents<engine::LayoutRow>())
      if (r->enabled() && r->id == row) return true;
    return false;
  }
  auto* g = parent->GetComponent<engine::LayoutGroup>();
  return g && g->enabled();
}

void SwapEnds(engine::RectOffset& padding) {
  const int left = padding.left;
  padding.left = padding.right.value();
  padding.right = left;
}

// A row or column reverses its order, alignment and padding, and so do the rows of a LayoutRow; the
// children they place follow them, so they are not mirrored a second time.
void MirrorGroup(engine::Object& o) {
  for (engine::LayoutRow* row : o.GetComponents<engine::LayoutRow>()) {
    row->childAlignment = I18NText::Mirrored(row->childAlignment);
    SwapEnds(row->padding);
    row->reverseArrangement = !row->reverseArrangement;
  }
  auto* group = o.GetComponent<engine::LayoutGroup>();
  if (!group) return;
  group->childAlignment = I18NText::Mirrored(group->childAlignment);
  SwapEnds(group->padding);
  if (auto* row = o.GetComponent<engine::HorizontalOrVerticalLayoutGroup>(); row && !row->isVertical())
    row->reverseArrangement = !row->reverseArrangement;
}

void MirrorRect(engine::RectTransform& rt) {
  const engine::Vector2 min = rt.anchorMin, max = rt.anchorMax, pivot = rt.pivot, pos = rt.anchoredPosition;
  rt.anchorMin = {1 - max.x, min.y};
  rt.anchorMax = {1 - min.x, max.y};
  rt.pivot = {1 - pivot.x, pivot.y};
  rt.anchoredPosition = {-pos.x, pos.y};
}

// Mirrors one element (not its children); each change is its own inverse.
void MirrorElement(engine::Object& o) {
  auto* rule = o.GetComponent<MirrorRule>();
  if (auto* rt = o.GetComponent<engine::RectTransform>(); rt && !PlacedByGroup(o)) MirrorRect(*rt);
  if (auto* image = o.GetComponent<engine::Image>(); image && rule && rule->kind == MirrorRule::Kind::Flip)
    image->flipHorizontally = !image->flipHorizontally;
  if (auto* slider = o.GetComponent<engine::Slider>()) {
    using D = engine::Slider::Direction;
    if (slider->direction == D::LeftToRight) slider->direction = D::RightToLeft;
    else if (slider->direction == D::RightToLeft) slider->direction = D::LeftToRight;
  }
  if (auto* image = o.GetComponent<engine::Image>();
      image && image->type == engine::Image::Type::Filled && image->fillMethod == engine::Image::FillMethod::Horizontal)
    image->fillOrigin = 1 - image->fillOrigin;
  MirrorGroup(o);
  if (auto* text = o.GetComponent<engine::Text>()) {
    // A translated text takes the language's alignment, unless it keeps its own.
    if (auto* translated = o.GetComponent<I18NText>()) {
      if (!translated->overwritesAligment()) translated->SetMirrored(!translated->mirrored());
    } else {
      text->alignment = I18NText::Mirrored(text->alignment);
    }
  }
}

void MirrorSubtree(engine::Object& o) {
  if (auto* rule = o.GetComponent<MirrorRule>(); rule && rule->kind == MirrorRule::Kind::Keep) return;
  MirrorElement(o);
  for (engine::Object* child : o.children()) MirrorSubtree(*child);
}

}  // namespace

bool MirrorInRightToLeft::RightToLeft(const std::optional<I18NFonts>& font) {
  return font && font->customAlignment && font->alignment == HorizontalAlignment::Right;
}

void MirrorInRightToLeft::OnEnable() {
  I18N* service = I18N::instance();
  Apply(service && service->useCustomFonts() && RightToLeft(service->customFont()));
  if (!m_listening) {
    I18N::OnFontChanged.Add(this, &MirrorInRightToLeft::OnFontChanged);
    m_listening = true;
  }
}

void MirrorInRightToLeft::OnDisable() {
  if (!m_listening) return;
  I18N::OnFontChanged.Remove(this, &MirrorInRightToLeft::OnFontChanged);
  m_listening = false;
}

void MirrorInRightToLeft::OnFontChanged(const std::optional<I18NFonts>& font) { Apply(RightToLeft(font)); }

void MirrorInRightToLeft::Apply(bool rightToLeft) {
  if (rightToLeft == m_mirrored) return;
  m_mirrored = rightToLeft;
  // The object itself keeps its place (a page is placed by the screen framework); what it holds mirrors,
  // and so do the rows of a layout group on the object itself, which place some of its children.
  MirrorGroup(gameObject());
  for (engine::Object* child : gameObject().children()) MirrorSubtree(*child);
}
