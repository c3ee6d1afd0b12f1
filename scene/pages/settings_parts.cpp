#include "scene/pages/settings_parts.h"

#include "engine/render/picture_tools.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "scene/theme.h"
#include "ui/framework/label_fit.h"

namespace app::settings_parts {
namespace {
namespace th = theme;
using engine::Object;
using engine::Vector2;

using theme::Obj;

// Columns of a row 1000 wide centred on its card: the label, then the fields.
constexpr float kLabelX = -255, kLabelWidth = 470;
constexpr float kMinX = 80, kToX = 250, kMaxX = 420, kToWidth = 150;
constexpr Vector2 kSwitchSize{200, 130};

// A field that cannot be edited: a flat grey face without the card's white.
engine::PicturePtr OffFace(int w, int h) {
  const std::string W = std::to_string(w), H = std::to_string(h), R = std::to_string(th::kButtonRadius);
  auto p = engine::DecodeSvg("<svg xmlns='http://www.w3.org/2000/svg' width='" + W + "' height='" + H + "'><rect x='3' y='3' width='" +
                                 std::to_string(w - 6) + "' height='" + std::to_string(h - 6) + "' rx='" + R +
                                 "' fill='#ece9e4' stroke='#b9b4ac' stroke-width='4' stroke-dasharray='14 10'/></svg>",
                             w, h);
  return p ? engine::Share(std::move(*p)) : nullptr;
}
}  // namespace

engine::Button* Header(Object* page, const std::string& titleKey) {
  engine::Button* back =
      th::MakeIconButton(page, "BackBtn", "icon_back", {-437, 850}, {th::kMinTarget + 10, th::kMinTarget + 10},
                         th::PlainStyle());
  engine::Text* title = th::Label(page, "Title", titleKey, th::kHeadingSize, {40, 850}, {700, 150});
  title->fontStyle = engine::FontStyle::Bold;
  return back;
}

engine::Text* RowLabel(Object* parent, const std::string& name, const std::string& key, Vector2 center, float width) {
  return th::Label(parent, name, key, th::kSmallSize, center, {width, kRowHeight}, th::kInk,
                   engine::TextAnchor::MiddleLeft);
}

engine::InputField* NumberField(Object* parent, const std::string& name, Vector2 center, int digits, bool decimal,
                                Vector2 size) {
  engine::InputField* field = th::MakeNumberField(parent, name, center, size);
  field->characterLimit = digits;
  if (engine::Text* text = field->textComponent.get()) {
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;  // a number never breaks
    Obj(text)->AddComponent<LabelFit>();  // "15" as large as "10"; "90000" as large as fits
  }
  field->contentType =
      decimal ? engine::InputField::ContentType::DecimalNumber : engine::InputField::ContentType::IntegerNumber;
  return field;
}

RangeRow FactorRow(Object* parent, const std::string& name, const std::string& labelKey, float y,
                   const std::string& minName, const std::string& maxName) {
  RangeRow row;
  RowLabel(parent, name, labelKey, {kLabelX, y}, kLabelWidth);
  row.min = NumberField(parent, minName, {kMinX, y}, 3);
  th::Label(parent, name + " to", "^to", th::kSmallSize, {kToX, y}, {kToWidth, kRowHeight}, th::kInkSoft);
  row.max = NumberField(parent, maxName, {kMaxX, y}, 3);
  return row;
}

engine::Toggle* SwitchRow(Object* parent, const std::string& name, const std::string& labelKey, float y) {
  RowLabel(parent, name + " label", labelKey, {-140, y}, 700);
  return Switch(parent, name, {kMaxX - 10, y});
}

engine::Toggle* Switch(Object* parent, const std::string& name, Vector2 center) {
  // Off: a grey track with the knob on the left. On: "On" over it, the accent track with the knob on
  // the right and a tick; the toggle's value shows and hides it.
  engine::Image* track = th::Card(parent, name, center, kSwitchSize, th::kTrack, 65);
  auto* toggle = Obj(track)->AddComponent<engine::Toggle>();
  toggle->targetGraphic = track;
  th::Card(Obj(track), "Knob", {-35, 0}, {110, 110}, th::kCard, 55)->raycastTarget = false;
  engine::Image* on = th::Card(Obj(track), "On", {0, 0}, kSwitchSize, th::kRight, 65);
  on->raycastTarget = false;
  th::Card(Obj(on), "Knob", {35, 0}, {110, 110}, th::kCard, 55)->raycastTarget = false;
  th::Icon(Obj(on), "Tick", "checkmark", {-45, 0}, {64, 64});
  Obj(on)->SetActive(false);
  toggle->onValueChanged.AddPersistentListener(Obj(on), &Object::SetActive);
  return toggle;
}

ProductRange ProductRangeRows(Object* parent, float toggleY, float fieldsY) {
  ProductRange r;
  r.toggle = SwitchRow(parent, "additionalRangeToogle", "^limitResults", toggleY);
  // The row's label and the "to" between the fields: ink while the range is on, soft while it is off.
  auto twoLooks = [&](const std::string& name, const std::string& key, Vector2 center, float width,
                      engine::TextAnchor anchor, Object*& active, engine::Text*& inactive) {
    active = Obj(th::Label(parent, name + "TextActive", key, th::kSmallSize, center, {width, kRowHeight}, th::kInk, anchor));
    inactive = th::Label(parent, name + "TextInActive", key, th::kSmallSize, center, {width, kRowHeight}, th::kInkSoft,
                         anchor);
  };
  twoLooks("productFrom", "^resultRange", {kLabelX, fieldsY}, kLabelWidth, engine::TextAnchor::MiddleLeft,
           r.fromTextActive, r.fromTextInActive);
  r.from = NumberField(parent, "productFromInput", {kMinX, fieldsY}, 5);
  twoLooks("productTo", "^to", {kToX, fieldsY}, kToWidth, engine::TextAnchor::MiddleCenter, r.toTextActive,
           r.toTextInActive);
  r.to = NumberField(parent, "productToInput", {kMaxX, fieldsY}, 5);
  const int w = static_cast<int>(kFieldSize.x), h = static_cast<int>(kFieldSize.y);
  r.activeField = th::RoundedRect(w, h, th::kButtonRadius);
  r.inactiveField = OffFace(w, h);
  return r;
}

Object* RowCard(Object* parent, const std::string& name, float centerY, int rows) {
  const float h = rows * kRowHeight + (rows - 1) * 24 + 28;
  Object* card = Obj(th::Card(parent, name, {0, centerY}, {1032, h}));
  return card;
}

}  // namespace app::settings_parts
