// The table screen, page "Tablice": the header, "Pick a number" over two rows of number toggles (0 to
// 12, one group, the chosen one in the accent), and the chosen number's table as twelve rows of an
// equation, five stars and the mark of its fluency, built from a hidden row template. The rows end
// above the advert banner. The button at the top right opens the whole grid ("SIATKA").
#include <string>

#include "core/page_names.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "scene/pages/pages.h"
#include "scene/pages/settings_parts.h"
#include "scene/theme.h"
#include "ui/framework/deferred_setup.h"
#include "ui/settings/fluency_mark.h"
#include "ui/settings/table.h"
#include "ui/settings/tables_entry.h"

namespace app {
namespace {
namespace th = theme;
namespace sp = settings_parts;
using engine::Object;

using theme::Obj;

constexpr int kLastNumber = 12;
constexpr int kPerRow = 7;
constexpr float kToggleSide = 130;
constexpr float kToggleGap = 20;
constexpr float kToggleStep = kToggleSide + kToggleGap;
constexpr float kRowHeight = 84;
constexpr float kRowStep = 90;
constexpr float kStarSize = 62;
constexpr int kMarkSize = 56;
// A table row's start and end inside its card, and the gap between its stars and its fluency mark.
constexpr int kRowPadStart = 20, kRowPadEnd = 20;
constexpr float kRowMarkGap = 12;

// A number toggle: a white square with the number; chosen, an accent square with the number in
// white over it ("On", shown while the toggle is on). "Clicked" pops it a little, "Idle" settles it.
engine::Toggle* NumberToggle(Object* parent, Table* page, engine::ToggleGroup* group, int number) {
  const std::string n = std::to_string(number);
  engine::Image* face = th::Card(parent, "ChangeNumber " + n, {0, 0}, {kToggleSide, kToggleSide}, th::kCard, 30);
  auto* toggle = Obj(face)->AddComponent<engine::Toggle>();
  toggle->targetGraphic = face;
  th::Label(Obj(face), "Number", n, th::kHeadingSize, {0, 0}, {kToggleSide, kToggleSide});
  const th::ModePalette& palette = th::ForMode(Mode::MULTIPLICATION);
  engine::Image* on = th::Card(Obj(face), "On", {0, 0}, {kToggleSide, kToggleSide}, palette.accent, 30);
  on->raycastTarget = false;
  engine::Text* label =
      th::Label(Obj(on), "Number", n, th::kHeadingSize, {0, 0}, {kToggleSide, kToggleSide}, th::kOnAccent);
  label->fontStyle = engine::FontStyle::Bold;
  Obj(on)->SetActive(false);
  toggle->onValueChanged.AddPersistentListener(Obj(on), &Object::SetActive);
  toggle->SetGroup(group);
  toggle->onValueChanged.AddPersistentListener(page, &Table::ChangeNumber, toggle);

  auto* animator = Obj(face)->AddComponent<engine::Animator>();
  engine::AnimationClip clicked;
  clicked.length = 0.15f;
  clicked.Track("", engine::AnimatedProperty::Scale, {{0, 1}, {0.08f, 1.12f}, {0.15f, 1.05f}}, engine::Ease::Smooth);
  engine::AnimationClip idle;
  idle.length = 0.1f;
  idle.Track("", engine::AnimatedProperty::Scale, {{0, 1.05f}, {0.1f, 1}}, engine::Ease::InOut);
  animator->AddClip("Clicked", std::move(clicked));
  animator->AddClip("Idle", std::move(idle));
  return toggle;
}

// The hidden row template: a light card with the equation on the left and five stars on the right.
Object* RowTemplate(Object* parent) {
  engine::Image* card = th::Card(parent, "equationText", {0, 0}, {1000, kRowHeight}, th::kCard, 24);
  card->raycastTarget = false;
  Object* row = Obj(card);
  auto* stars = row->AddComponent<DeferredSetup>();  // each row draws its stars when first shown
  auto* entry = row->AddComponent<TablesEntry>();
  // A row: the equation takes what the stars and the fluency mark leave.
  auto* line = engine::ui::AddRow(row, kRowMarkGap, engine::TextAnchor::MiddleLeft, true);
  line->padding.left = kRowPadStart;
  line->padding.right = kRowPadEnd;
  entry->equation =
      th::Label(row, "equation", "", th::kBodySize, {0, 0}, {0, kRowHeight}, th::kInk, engine::TextAnchor::MiddleLeft);
  auto* equation = Obj(entry->equation.get())->AddComponent<engine::LayoutElement>();
  equation->minWidth = 0;
  equation->flexibleWidth = 1;
  for (engine::Image* star : th::MakeStarRow(row, "Stars", 5, {0, 0}, kStarSize)) entry->stars.push_back(star);
  // Beside the stars, the question's fluency from the answer history.
  engine::Image* mark = th::Card(row, "fluency", {0, 0}, {kMarkSize, kMarkSize}, th::kCard, 0);
  mark->raycastTarget = false;
  for (Object* fixed : {row->FindChild("Stars"), Obj(mark)}) {
    auto* e = fixed->AddComponent<engine::LayoutElement>();
    e->minWidth = e->preferredWidth = fixed->GetComponent<engine::RectTransform>()->sizeDelta.value().x;
    e->flexibleWidth = 0;
  }
  Obj(mark)->AddComponent<FluencyMark>();
  stars->Set([](Object& o) {
    const int side = static_cast<int>(kStarSize);
    if (auto* e = o.GetComponent<TablesEntry>()) {
      e->emptyStar = th::StarPicture(th::StarFill::Empty, side);
      e->halfStar = th::StarPicture(th::StarFill::Half, side);
      e->fullStar = th::StarPicture(th::StarFill::Full, side);
    }
    if (auto* m = o.GetComponentInChildren<FluencyMark>(true)) {
      for (int s = 0; s < 4; ++s) {
        const auto state = static_cast<history::Fluency>(s);
        m->pictures[static_cast<size_t>(s)] = th::Picture(FluencyMark::PictureName(state), kMarkSize, kMarkSize);
      }
      m->Show(m->state);
    }
  });
  // The column of rows keeps each row's own size; a LayoutElement here would also fix the width the
  // row's own line shares out, and the equation would not take the room the stars leave.
  row->SetActive(false);
  return row;
}
}  // namespace

void AddTablePage(const PageContext& ctx) {
  Object* pageObj = ctx.AddPage(page_name::kTables);
  auto* page = pageObj->AddComponent<Table>();
  sp::Header(pageObj, "^tables")->onClick.AddPersistentListener(page, &Table::ReturnBtn);
  // The whole grid of the mode's questions with their fluency.
  th::MakeCornerButton(pageObj, "OpenGrid", "icon_tables", th::Corner::End)
      ->onClick.AddPersistentListener(page, &Table::OpenGrid);
  th::Label(pageObj, "ChooseNumber", "^chooseNumber", th::kBodySize, {0, 725}, {1000, 90}, th::kInkSoft);

  // The numbers in two centred rows (0 to 6, 7 to 12), one toggle group; right to left each row reads
  // from the right.
  engine::RectTransform* numbers = engine::ui::CreateRect(pageObj, "Numbers", {1040, 2 * kToggleStep});
  engine::ui::Place(numbers, {0, 545}, {1040, 2 * kToggleStep});
  auto* rows = engine::ui::AddRow(Obj(numbers), kToggleGap, engine::TextAnchor::MiddleCenter);
  rows->rowSpacing = kToggleGap;
  auto* group = Obj(numbers)->AddComponent<engine::ToggleGroup>();
  group->allowSwitchOff = false;
  for (int n = 0; n <= kLastNumber; ++n) {
    engine::Toggle* toggle = NumberToggle(Obj(numbers), page, group, n);
    if (n == kPerRow) Obj(toggle)->AddComponent<engine::LayoutElement>()->startsRow = true;
    if (n == 2) {  // the first table shown: 2, the first one children learn after 1
      page->chosenToggle = toggle;
      page->chosenNumber = n;
      toggle->SetIsOnWithoutNotify(true);
      toggle->gameObject().FindChild("On")->SetActive(true);
    }
  }

  page->equationText = RowTemplate(pageObj);
  // The rows: a column from just below the toggles down to above the banner.
  const float top = 385, height = Table::kRows * kRowStep;
  engine::RectTransform* holder = engine::ui::CreateRect(pageObj, "leftHolder", {1000, height});
  engine::ui::Place(holder, {0, top - height / 2}, {1000, height});
  auto* column = Obj(holder)->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = kRowStep - kRowHeight;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  page->leftHolder = Obj(holder);
}

}  // namespace app
