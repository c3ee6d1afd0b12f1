// The test settings, page "SETTINGS": the header; the two mode buttons; cards for the factor ranges,
// the product range, the test (seconds per question, typed answers) and the lesson (typed answers from
// a percentage, cubes); the reset button and the version. Its content rises above the on-screen
// keyboard while a field is edited (PageScroller). The range notice and the reset question lie over it.
#include <string>

#include "core/page_names.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "scene/pages/pages.h"
#include "scene/pages/settings_parts.h"
#include "scene/theme.h"
#include "ui/framework/page_scroller.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/read_aloud_switch.h"
#include "ui/settings/settings.h"

namespace app {
namespace {
namespace th = theme;
namespace sp = settings_parts;
using engine::Object;

using theme::Obj;

// The content's own rows: the two mode buttons under the header, and at the bottom the reset button
// beside the read-aloud speaker and its switch. The rows centre their members and end kGap from the
// page's edges, as the two mode buttons fill nearly its whole width.
constexpr int kModesRow = th::kHeaderRow + 1, kBottomRow = th::kHeaderRow + 2;
constexpr float kModesY = 700, kBottomY = -785;
constexpr engine::Vector2 kModeSize{490, 140};
constexpr engine::Vector2 kResetSize{600, 140};
constexpr engine::Vector2 kSpeakerSize{100, 100};

void CentredRow(Object* content, int id, float y, float height) {
  th::PageRow(content, id, y, height, th::kGap, th::kGap)->childAlignment = engine::TextAnchor::MiddleCenter;
}

// A mode button: a light face with the mode's name; chosen, it shows its accent face ("Chosen").
Object* ModeButton(Object* parent, ::Settings* page, Mode mode) {
  const th::ModePalette& palette = th::ForMode(mode);
  const char* key = mode == Mode::MULTIPLICATION ? "^multiplication" : "^division";
  th::BigButton b = th::MakeBigButton(parent, "ChangeMode " + std::to_string(static_cast<int>(mode)), key, {0, kModesY},
                                      kModeSize, {palette.light, palette.shadow, th::kInk});
  b.label->fontSize = th::kBodySize;
  b.button->onClick.AddPersistentListener(page, &::Settings::ChangeMode, mode);
  Object* o = Obj(b.button);
  // Drawn over the face and not a touch target, so taps reach the button beneath.
  engine::Image* chosen = th::Card(o, "Chosen", {0, 0}, kModeSize, palette.accent, th::kButtonRadius);
  chosen->raycastTarget = false;
  engine::Text* label = th::Label(Obj(chosen), "Text", key, th::kBodySize, {0, 0}, {440, 124}, th::kOnAccent);
  label->fontStyle = engine::FontStyle::Bold;
  Obj(chosen)->SetActive(false);
  auto* animator = o->AddComponent<engine::Animator>();
  engine::AnimationClip clicked;
  clicked.length = 0.1f;
  clicked.Track("Chosen", engine::AnimatedProperty::Active, {{0, 1}});
  engine::AnimationClip idle;
  idle.length = 0.1f;
  idle.Track("Chosen", engine::AnimatedProperty::Active, {{0, 0}});
  animator->AddClip("Clicked", std::move(clicked));
  animator->AddClip("Idle", std::move(idle));
  th::InRow(b.button, kModesRow);
  return o;
}
}  // namespace

void AddSettingsPage(const PageContext& ctx) {
  Object* pageObj = ctx.AddPage(page_name::kSettings);
  auto* page = pageObj->AddComponent<::Settings>();
  engine::RectTransform* contentRect = engine::ui::CreateRect(pageObj, "Content");
  engine::ui::Stretch(contentRect);
  Object* content = Obj(contentRect);

  sp::Header(content, "^settings")->onClick.AddPersistentListener(page, &::Settings::BackBtn);
  // Multiplication first in the reading; the page's list is by mode (division is 0).
  CentredRow(content, kModesRow, kModesY, kModeSize.y);
  Object* multiplication = ModeButton(content, page, Mode::MULTIPLICATION);
  page->modes = {ModeButton(content, page, Mode::DIVISION), multiplication};

  // The ranges, the test and the lesson: cards of two rows each.
  constexpr float kPadY = 14;
  Object* factors = sp::RowCard(content, "Factors", {0, 456}, 2, kPadY);
  Object* products = sp::RowCard(content, "Results", {0, 124}, 2, kPadY);
  sp::RangeRows(factors, products, page);
  page->additionalRangeToogle->onValueChanged.AddPersistentListener(page, &::Settings::AdditionalRangeChanged);

  Object* test = sp::RowCard(content, "Test", {0, -208}, 2, kPadY);
  page->timeForAnswerInput = sp::TimeForAnswerRow(test);
  page->testWrittenAnswers = sp::SwitchRow(test, "testWrittenAnswers", "^testWrittenAnswers");
  page->testWrittenAnswers->onValueChanged.AddPersistentListener(page, &::Settings::TestWrittenAnswer,
                                                                 page->testWrittenAnswers.get());

  Object* lesson = sp::RowCard(content, "Lesson", {0, -540}, 2, kPadY);
  sp::WrittenFromRow(lesson, page);
  page->showCubesToggle = sp::SwitchRow(lesson, "showCubesToggle", "^showCubes");
  page->showCubesToggle->onValueChanged.AddPersistentListener(page, &::Settings::ChangeShowCubes,
                                                              page->showCubesToggle.get());

  // The reset button, then reading the questions aloud: a speaker beside a switch.
  CentredRow(content, kBottomRow, kBottomY, kResetSize.y);
  th::BigButton reset = th::MakeBigButton(content, "ResetProgress", "^resetProgress", {0, kBottomY}, kResetSize,
                                          {th::kCard, th::kTrack, th::kWrong});
  reset.button->onClick.AddPersistentListener(page, &::Settings::ResetProgress);
  th::InRow(reset.button, kBottomRow);
  th::InRow(th::Icon(content, "readAloudIcon", "icon_speaker", {0, kBottomY}, kSpeakerSize), kBottomRow);
  engine::Toggle* readAloud = sp::Switch(content, "readAloudToggle", {0, kBottomY});
  th::InRow(readAloud, kBottomRow);
  auto* readAloudSwitch = Obj(readAloud)->AddComponent<ReadAloudSwitch>();
  readAloud->onValueChanged.AddPersistentListener(readAloudSwitch, &ReadAloudSwitch::Changed);
  page->versionText = th::Label(content, "versionText", "v", th::kSmallSize, {0, -905}, {600, 70}, th::kInkSoft);

  auto* scroller = pageObj->AddComponent<PageScroller>();
  scroller->_page = page;
  scroller->_pageContent = contentRect;
  scroller->_additionalOffset = 40;

  page->settingsError = th::MakeNotice(pageObj, "settingsError", "^rangeError");
  page->quitWarning =
      th::MakeQuestionDialog(pageObj, "quitWarning", "^resetProgressQuestion", "^keep", "^reset", true).dialog;
}

}  // namespace app
