#include "scene/pages/settings_parts.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "scene/theme.h"
#include "ui/framework/label_fit.h"
#include "ui/settings/range_fields.h"

namespace app::settings_parts {
namespace {
namespace th = theme;
using engine::Object;
using engine::Vector2;

using theme::Obj;

constexpr float kToWidth = 150;  // the least room of the word between two fields
constexpr Vector2 kSwitchSize{200, 130};

// How wide an element stands in its row: at least `min`, more when its text asks for it, and a share of
// what the row leaves when `flexible`.
engine::LayoutElement* InRow(Object* o, float min, bool flexible = false, bool startsRow = false) {
  auto* e = o->AddComponent<engine::LayoutElement>();
  e->minWidth = min;
  if (!flexible && !o->GetComponent<engine::Text>()) e->preferredWidth = min;
  e->flexibleWidth = flexible ? 1.f : 0.f;
  e->startsRow = startsRow;
  return e;
}

engine::Text* Words(Object* row, const std::string& name, const std::string& key, float minWidth, engine::Color color,
                    engine::TextAnchor anchor, bool flexible = false, bool startsRow = false) {
  engine::Text* t = th::Label(row, name, key, th::kSmallSize, {0, 0}, {minWidth, kRowHeight}, color, anchor);
  InRow(Obj(t), flexible ? 0 : minWidth, flexible, startsRow);
  return t;
}

struct RangeRow {
  engine::InputField* min = nullptr;
  engine::InputField* max = nullptr;
};
// "<label>  [min] to [max]" for a factor range.
RangeRow FactorRow(Object* card, const std::string& name, const std::string& labelKey, const std::string& minName,
                   const std::string& maxName) {
  RangeRow row;
  RowLabel(card, name, labelKey);
  row.min = NumberField(card, minName, 3);
  Words(card, name + " to", "^to", kToWidth, th::kInkSoft, engine::TextAnchor::MiddleCenter);
  row.max = NumberField(card, maxName, 3);
  return row;
}
}  // namespace

engine::Button* Header(Object* page, const std::string& titleKey) {
  engine::Button* back = th::MakeCornerButton(page, "BackBtn", "icon_back", th::Corner::Start);
  th::HeaderTitle(page, "Title", titleKey, th::kHeadingSize, 150);
  return back;
}

engine::Text* RowLabel(Object* card, const std::string& name, const std::string& key) {
  return Words(card, name, key, 0, th::kInk, engine::TextAnchor::MiddleLeft, true, true);
}

engine::InputField* NumberField(Object* row, const std::string& name, int digits, bool decimal, float width) {
  engine::InputField* field = th::MakeNumberField(row, name, {0, 0}, {width, kFieldSize.y});
  InRow(Obj(field), width);
  field->characterLimit = digits;
  if (engine::Text* text = field->textComponent.get()) {
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;  // a number never breaks
    Obj(text)->AddComponent<LabelFit>();                              // "15" as large as "10"; "90000" as large as fits
  }
  field->contentType = decimal ? engine::InputField::ContentType::DecimalNumber
                               : engine::InputField::ContentType::IntegerNumber;
  return field;
}

engine::Toggle* SwitchRow(Object* card, const std::string& name, const std::string& labelKey) {
  RowLabel(card, name + " label", labelKey);
  engine::Toggle* toggle = Switch(card, name);
  InRow(Obj(toggle), kSwitchSize.x);
  return toggle;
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

void RangeRows(Object* factors, Object* products, RangeFields* page) {
  RangeRow a =
      FactorRow(factors, "FirstNumber", "^firstNumber", "factorAMinValueInputField", "factorAMaxValueInputField");
  RangeRow b =
      FactorRow(factors, "SecondNumber", "^secondNumber", "factorBMinValueInputField", "factorBMaxValueInputField");
  page->factorAMinValueInputField = a.min;
  page->factorAMaxValueInputField = a.max;
  page->factorBMinValueInputField = b.min;
  page->factorBMaxValueInputField = b.max;

  page->additionalRangeToogle = SwitchRow(products, "additionalRangeToogle", "^limitResults");
  // The row's label and the "to" between the fields: ink while the range is on, soft while it is off;
  // one of each pair is shown, and either begins the row.
  auto twoLooks = [&](const std::string& name, const std::string& key, float minWidth, engine::TextAnchor anchor,
                      bool flexible, engine::Ref<Object>& active, engine::Ref<engine::Text>& inactive) {
    active = Obj(Words(products, name + "TextActive", key, minWidth, th::kInk, anchor, flexible, flexible));
    inactive = Words(products, name + "TextInActive", key, minWidth, th::kInkSoft, anchor, flexible, flexible);
  };
  twoLooks("productFrom", "^resultRange", 0, engine::TextAnchor::MiddleLeft, true, page->productFromTextActive,
           page->productFromTextInActive);
  page->productFromInput = NumberField(products, "productFromInput", 5);
  twoLooks("productTo", "^to", kToWidth, engine::TextAnchor::MiddleCenter, false, page->productToTextActive,
           page->productToTextInActive);
  page->productToInput = NumberField(products, "productToInput", 5);
  const int w = static_cast<int>(kFieldSize.x), h = static_cast<int>(kFieldSize.y);
  page->activeInputField = th::RoundedRect(w, h, th::kButtonRadius);
  // A field that cannot be edited: a flat grey face without the card's white, dashed. Among the start
  // pictures: three pages ask for it while the scene is built.
  page->inActiveInputField = th::Picture("field_off", w, h);
}

engine::InputField* TimeForAnswerRow(Object* card) {
  RowLabel(card, "TimeForAnswer", "^timeForAnswer");
  return NumberField(card, "timeForAnswerInput", 5, true);
}

void WrittenFromRow(Object* card, RangeFields* page) {
  RowLabel(card, "WrittenFrom", "^writtenFrom");
  page->percentToWrittenLearn = NumberField(card, "percentToWrittenLearn", 3);
  Words(card, "Percent", "%", 80, th::kInk, engine::TextAnchor::MiddleCenter)->fontSize = th::kBodySize;
}

float RowCardHeight(int rows, float padY) { return rows * kRowHeight + (rows - 1) * th::kRowLineGap + 2 * padY; }

Object* RowCard(Object* parent, const std::string& name, Vector2 center, int rows, float padY) {
  Object* card = Obj(th::Card(parent, name, center, {th::kRowCardWidth, RowCardHeight(rows, padY)}));
  auto* row = engine::ui::AddRow(card, th::kRowGap, engine::TextAnchor::UpperLeft, true);
  row->rowSpacing = th::kRowLineGap;
  row->padding.left = th::kRowPadStart;
  row->padding.right = th::kRowPadEnd;
  row->padding.top = row->padding.bottom = static_cast<int>(padY);
  return card;
}

}  // namespace app::settings_parts
