// The test page "TEST": the top bar (quit, title, "n / 10"), the countdown bar, the question card, the
// four answers or the keypad, and the quit question. Every question slides in on a copy of the page.
#include "core/page_names.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "scene/pages/pages.h"
#include "scene/pages/practice_parts.h"
#include "scene/pages/speech_parts.h"
#include "scene/theme.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/answer_clock.h"
#include "ui/practice/mode_tint.h"
#include "ui/practice/test.h"

namespace app {

namespace {

using engine::Object;
namespace th = theme;
namespace parts = practice_parts;

using theme::Obj;

// The timer row below the top bar: the clock and the countdown bar, centred on the page.
constexpr int kTimerRow = 1;
constexpr float kTimerRowY = 690;
constexpr float kClockSize = 80;
constexpr float kClockGap = 40;  // between the clock and the bar

// The countdown: a rounded track with a fill in the mode's accent; not draggable. The clock stands at
// its start (its end on a right-to-left page), the two a row of the page.
engine::Slider* AddTimer(Object* page) {
  const engine::Vector2 size{860, 56};
  th::PageRow(page, kTimerRow, kTimerRowY, kClockSize, kClockGap, parts::kContentEnd);
  th::InRow(th::Icon(page, "Clock", "icon_timer", {0, kTimerRowY}, {kClockSize, kClockSize}), kTimerRow);
  engine::Image* track = th::Card(page, "timer", {0, kTimerRowY}, size, th::kTrack, 28);
  th::InRow(track, kTimerRow);
  auto* slider = Obj(track)->AddComponent<engine::Slider>();
  slider->interactable = false;
  engine::RectTransform* area = engine::ui::CreateRect(Obj(track), "Fill Area");
  engine::ui::Stretch(area);
  engine::Image* fill = engine::ui::CreateImage(Obj(area), "Fill", th::ForMode(Mode::MULTIPLICATION).accent);
  fill->sprite = th::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 28);
  auto* tint = Obj(fill)->AddComponent<ModeTint>();
  tint->multiplication = th::ForMode(Mode::MULTIPLICATION).accent;
  tint->division = th::ForMode(Mode::DIVISION).accent;
  engine::ui::Stretch(fill->rectTransform());
  slider->fillRect = fill->rectTransform();
  slider->SetMaxValue(15);
  slider->SetValue(15);
  return slider;
}

}  // namespace

void AddTestPage(const PageContext& ctx) {
  Object* page = ctx.AddPage(page_name::kTest);
  auto* test = page->AddComponent<Test>();
  const Mode look = Mode::MULTIPLICATION;

  test->questionNumber = parts::AddTopBarOf(page, test, "^test", "questionNumber");
  test->timer = AddTimer(page);

  engine::Image* question = parts::AddQuestionCard(page, "questionHolder", 400, 300);
  test->questionHolder = Obj(question)->FindChild("questionHolder");

  const parts::AnswersPanel answers = parts::AddAnswersPanel(page, "answersPanel", -210, 560, 4, look);
  test->answersPanel = answers.panel;
  for (const th::BigButton& b : answers.buttons) {
    th::BindPressFeedback(b, test, &Test::Clicked, &Test::Relesed);
    test->availabeAnswers.push_back(b.button);
  }
  test->keybordPanel = parts::AddKeypadPanel(page, "keybordPanel", -400);
  parts::AddTemplates(page, test->operations, test->writtenOperation, look)->SetActive(false);

  engine::Button* back = nullptr;
  test->noQuestionsNotice = parts::AddNoQuestionsNotice(page, "ReturnFromNotice", back, look);
  back->onClick.AddPersistentListener(test, &Test::ReturnFromNotice);

  speech_parts::AddSpeakQuestion(page, question, test->noQuestionsNotice.get());
  // The quit question lives on the page, so that each question's copy has its own: "Stop" confirms,
  // "Continue" (the bright one) declines.
  th::QuestionDialog quit = th::MakeQuestionDialog(page, "testQuitWarning", "^quitTest", "^continnue", "^stop", true);
  test->testQuitWarning = quit.dialog;
  page->AddComponent<AnswerClock>()->pauseWhileActive = &quit.dialog->gameObject();
}

}  // namespace app
