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

// The countdown: a rounded track with a fill in the mode's accent; not draggable.
engine::Slider* AddTimer(Object* page) {
  const engine::Vector2 size{860, 56};
  th::Icon(page, "Clock", "icon_timer", {-470, 690}, {80, 80});
  engine::Image* track = th::Card(page, "timer", {40, 690}, size, th::kTrack, 28);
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

  parts::AddBackButton(page, "ReturnBtn")->onClick.AddPersistentListener(test, &Test::ReturnBtn);
  test->pageTitle = parts::AddTitle(page, "^test");
  test->nText = Obj(test->pageTitle.get())->GetComponent<I18NText>();
  test->questionNumber = th::Label(page, "questionNumber", "1 / 10", th::kHeadingSize, {400, parts::kTopBarY},
                                   {240, 120});
  test->timer = AddTimer(page);

  engine::Image* question = th::Card(page, "QuestionCard", {0, 400}, {parts::kContentWidth, 300});
  test->questionHolder = Obj(engine::ui::CreateRect(Obj(question), "questionHolder"));
  engine::ui::Stretch(test->questionHolder->GetComponent<engine::RectTransform>());

  const engine::Vector2 panelSize{parts::kContentWidth, 560};
  engine::RectTransform* answers = engine::ui::CreateRect(page, "answersPanel", panelSize);
  engine::ui::Place(answers, {0, -210}, panelSize);
  test->answersPanel = Obj(answers);
  for (int i = 0; i < 4; ++i) {
    th::BigButton b = parts::AddAnswerButton(Obj(answers), i, panelSize, look);
    th::BindPressFeedback(b, test, &Test::Clicked, &Test::Relesed);
    test->availabeAnswers.push_back(b.button);
  }
  engine::RectTransform* keypadRoot = engine::ui::CreateRect(page, "keybordPanel", {560, 720});
  engine::ui::Place(keypadRoot, {0, -400}, {560, 720});
  auto* keyboard = Obj(keypadRoot)->AddComponent<Keyboard>();
  std::vector<engine::Button*> keys = th::MakeKeypad(Obj(keypadRoot), "Keys", {0, 0}, 150);
  for (int d = 0; d <= 9; ++d) keys[static_cast<size_t>(d)]->onClick.AddPersistentListener(keyboard, &Keyboard::OnNumberClicked, d);
  keys[10]->onClick.AddPersistentListener(keyboard, &Keyboard::OnBackspace);
  keys[11]->onClick.AddPersistentListener(keyboard, &Keyboard::OnAccept);
  test->keybordPanel = keyboard;
  Obj(keypadRoot)->SetActive(false);

  Object* templates = Obj(engine::ui::CreateRect(page, "Templates"));
  engine::ui::Stretch(templates->GetComponent<engine::RectTransform>());
  test->operations = {nullptr, nullptr, parts::AddOperationTemplate(templates, look)};
  test->writtenOperation = parts::AddWrittenOperationTemplate(templates, look);
  templates->SetActive(false);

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
