/*
 * Runs one test question each time the page is shown. OnEnable has App create the question, sets
 * up the keypad or the answer buttons and restarts the clock. The question ends through Answer,
 * AcceptAnswer or TimeEnded, and whichever comes first sets wasAnswered, which shuts out the
 * others, then has App check the answer, records it and changes the page. Leaving goes from
 * ReturnBtn through the quit dialog and the full-screen advert to the main menu. The question, its
 * counter and the clock live in App, not here.
 */
#include "ui/practice/test.h"

#include "ads/ads_manager.h"
#include "core/app.h"
#include "core/page_names.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "ui/practice/answer_clock.h"
#include "ui/practice/practice_common.h"

void Test::VisitRefs(engine::RefVisitor& v) {
  v(pageTitle);
  v(nText);
  v(timer);
  v(questionNumber);
  v(questionHolder);
  v(keybordPanel);
  v(answersPanel);
  v(availabeAnswers);
  v(operations);
  v(testQuitWarning);
  v(writtenOperation);
  v(noQuestionsNotice);
  v(_instantiatedOperation);
}

void Test::OnEnable() {
  // The buttons rest raised above their place; the copy starts from the place itself so that the
  // raise does not add up from question to question.
  for (auto& ref : availabeAnswers) {
    engine::Button* button = ref.get();
    if (!button) continue;
    if (auto* rt = button->GetComponent<engine::RectTransform>()) {
      rt->SetOffsetMin({0, 0});
      rt->SetOffsetMax({0, 0});
    }
    Relesed(button->GetComponent<engine::RectTransform>());
  }
  wasAnswered = false;
  practice::SetKey(pageTitle.get(), nText.get(), "^test");
  App* app = App::instance;
  if (!app) return;
  if (engine::Text* t = questionNumber.get()) {
    // The counter starts from zero: 0 with ten questions shows "1 / 10".
    t->SetText(std::to_string(app->GetQuestionsCounter() + 1) + " / " + std::to_string(app->GetNumberOfQuestions()));
  }

  bool asked = false;
  if (app->GetTestWriteAnswer()) {
    if (Keyboard* keys = keybordPanel.get()) keys->gameObject().SetActive(true);
    if (engine::Object* panel = answersPanel.get()) panel->SetActive(false);
    asked = PrepareWrittenQuestion();
  } else {
    if (Keyboard* keys = keybordPanel.get()) keys->gameObject().SetActive(false);
    if (engine::Object* panel = answersPanel.get()) panel->SetActive(true);
    asked = PrepareQuestion();
  }
  m_noQuestions = !asked;
  if (engine::Object* notice = noQuestionsNotice.get()) notice->SetActive(m_noQuestions);
  if (engine::Text* t = questionNumber.get()) t->gameObject().SetActive(!m_noQuestions);
  if (m_noQuestions) {
    // Nothing to ask: no clock, nothing to tap but the way back.
    engine::Debug::Log("Test: no question to show");
    // Marking the question as answered makes Answer, AcceptAnswer, TimeEnded and ReturnBtn return
    // early; BackBtn leaves by m_noQuestions instead.
    wasAnswered = true;
    if (Keyboard* keys = keybordPanel.get()) keys->gameObject().SetActive(false);
    if (engine::Object* panel = answersPanel.get()) panel->SetActive(false);
    app->SetChangeTime(false);
    return;
  }

  // The flag pairs each Add with one Remove, so showing the page again cannot subscribe it twice.
  if (!m_timeHandlers) {
    app->TimeChanged.Add(this, &Test::TimeChanged);
    app->TimeEnded.Add(this, &Test::TimeEnded);
    m_timeHandlers = true;
  }
  app->ResetTimer();
  // Maximum and value both take the full answer time, so the bar starts full; TimeChanged then
  // sets it to the time left.
  if (engine::Slider* bar = timer.get()) {
    bar->SetMaxValue(static_cast<float>(app->GetTimeForAnswer()));
    bar->SetValue(static_cast<float>(app->GetTimeForAnswer()));
  }
}

// Hiding and destroying may both follow an answer that has already unsubscribed; UnassignEvents
// does nothing when called again.
void Test::OnDisable() { UnassignEvents(); }

void Test::OnDestroy() { UnassignEvents(); }

void Test::ClearQuestionHolder() {
  if (engine::Object* holder = questionHolder.get()) {
    for (engine::Object* child : holder->children()) practice::DestroyNow(child);
  }
}

// Returns whether App could create a question. That call comes first because QuestionText reads
// the question it leaves in App. App is not checked here: OnEnable has done so.
bool Test::PrepareWrittenQuestion() {
  App* app = App::instance;
  if (!app->CreateQuestion(false)) return false;
  ClearQuestionHolder();
  WrittenOperation* tmpl = writtenOperation.get();
  engine::Object* holder = questionHolder.get();
  if (!tmpl || !holder) return true;
  WrittenOperation* op = practice::ShowCopy(*tmpl, *holder, "WrittenOperation");
  _instantiatedOperation = op;
  op->SetOperationText(practice::QuestionText());
  if (Keyboard* keys = keybordPanel.get()) practice::WireKeyboard(*keys, op, this, &Test::AcceptAnswer);
  return true;
}

bool Test::PrepareQuestion() {
  App* app = App::instance;
  if (!app->CreateQuestion(false)) return false;
  ClearQuestionHolder();
  // No typed question exists in this form, so AcceptAnswer finds none and returns.
  _instantiatedOperation.reset();
  Operation* tmpl = operations.size() > 2 ? operations[2].get() : nullptr;
  if (engine::Object* holder = questionHolder.get(); tmpl && holder)
    practice::ShowCopy(*tmpl, *holder, "Operation")->SetFirstText(practice::QuestionText());

  // OfferAnswer adds a listener each time, so earlier ones go first; otherwise one tap would call
  // Answer more than once.
  for (auto& ref : availabeAnswers) {
    if (engine::Button* button = ref.get()) button->onClick.RemoveAllListeners();
  }
  app->CreateAnswers(app->GetNumberOfTestAnswers());
  const std::vector<int32_t>& answers = app->GetAvailableAnswers();
  // The floor at zero matters before the cast: -1 would turn into a huge unsigned count.
  const size_t wanted = static_cast<size_t>(std::max(0, app->GetNumberOfTestAnswers()));
  for (size_t index = 0; index < availabeAnswers.size(); ++index) {
    engine::Button* button = availabeAnswers[index].get();
    if (!button) continue;
    // With four answers wanted but only three available, buttons 0 to 2 are offered and button 3
    // is hidden; its placeholder 0 is never shown.
    const bool offered = index < wanted && index < answers.size();
    practice::OfferAnswer(*button, offered, offered ? answers[index] : 0, this, static_cast<int>(index));
  }
  return true;
}

// A bad index is refused before wasAnswered is set, so the question stays open for another tap.
void Test::Answer(int index) {
  if (wasAnswered) return;
  App* app = App::instance;
  if (!app || index < 0 || static_cast<size_t>(index) >= app->GetAvailableAnswers().size()) return;
  wasAnswered = true;
  UnassignEvents();
  if (Keyboard* keys = keybordPanel.get()) keys->Clear();
  app->CheckTestAnswer(index);
  practice::RecordTestAnswer(*this, app->GetAvailableAnswers()[static_cast<size_t>(index)], history::Form::Offered);
  GoOn();
}

void Test::AcceptAnswer() {
  engine::Debug::Log("AcceptAnwer!");
  WrittenOperation* op = _instantiatedOperation.get();
  App* app = App::instance;
  // An answer of -1 means there is nothing to accept yet: the question stays open and the clock
  // runs on.
  if (!op || !app || op->GetAnswer() == -1 || wasAnswered) return;
  wasAnswered = true;
  UnassignEvents();
  app->CheckTestWrittenAnswer(op->GetAnswer());
  practice::RecordTestAnswer(*this, op->GetAnswer(), history::Form::Typed);
  GoOn();
}

// Called after the answer is checked, as it reads App's counter: at 10 of 10 the test is saved and
// the summary follows, at 9 of 10 the test page comes again with the next question. App must
// exist, which both callers have checked.
void Test::GoOn() {
  App* app = App::instance;
  if (app->GetQuestionsCounter() >= app->GetNumberOfQuestions()) {
    app->Save();
    ChangePage(page_name::kTestSummary, AnimationDirection::LEFT);
    app->StopTimer();
  } else {
    ChangePage(page_name::kTest, AnimationDirection::LEFT);
  }
}

void Test::TimeChanged() {
  App* app = App::instance;
  if (engine::Slider* bar = timer.get(); bar && app) bar->SetValue(static_cast<float>(app->GetTimeLeft()));
}

void Test::TimeEnded() {
  App* app = App::instance;
  if (!app || wasAnswered) return;
  // The question is over: a tap in the same frame must not count it a second time.
  wasAnswered = true;
  UnassignEvents();
  WrittenOperation* op = _instantiatedOperation.get();
  // A number still on the keypad when time runs out counts as the answer: a typed 56 is checked as
  // 56. With offered answers -1 is passed, as no button was tapped.
  const int32_t typed = app->GetTestWriteAnswer() && op ? op->GetAnswer() : -1;
  app->CheckTestWrittenAnswer(typed);
  practice::RecordTestAnswer(*this, typed, app->GetTestWriteAnswer() ? history::Form::Typed : history::Form::Offered);
  const bool more = app->GetQuestionsCounter() < app->GetNumberOfQuestions();
  ChangePage(more ? page_name::kTest : page_name::kTestSummary, AnimationDirection::LEFT);
}

// Clears the flag before removing the handlers, so repeated calls from answers, OnDisable and
// OnDestroy are harmless.
void Test::UnassignEvents() {
  if (!m_timeHandlers) return;
  m_timeHandlers = false;
  if (App* app = App::instance) {
    app->TimeChanged.Remove(this, &Test::TimeChanged);
    app->TimeEnded.Remove(this, &Test::TimeEnded);
  }
}

void Test::Clicked(engine::RectTransform* button) { practice::PressDown(button); }

void Test::Relesed(engine::RectTransform* button) { practice::PressUp(button); }

bool Test::QuitDialogOpen() const {
  TestQuitWarning* dialog = testQuitWarning.get();
  return dialog && dialog->gameObject().activeInHierarchy();
}

// The notice page needs its own way out, because ReturnBtn refuses while wasAnswered is set.
void Test::BackBtn() {
  if (m_noQuestions) {
    ReturnFromNotice();
    return;
  }
  ReturnBtn();
}

void Test::ReturnBtn() {
  // While the question is open the back key belongs to the dialog, which answers no.
  if (QuitDialogOpen() || wasAnswered) return;
  if (engine::Time::frameCount() == m_dialogClosedFrame) return;  // the key that just closed it
  App* app = App::instance;
  TestQuitWarning* dialog = testQuitWarning.get();
  if (!app || !dialog) return;
  // The clock is halted only once the dialog is known to exist, since TestQuitNo is what starts it
  // again.
  app->SetChangeTime(false);
  dialog->ChangeText("^stop", "^continnue", "^quitTest");
  dialog->gameObject().SetActive(true);
  dialog->Listen(this, &Test::TestQuitYes, &Test::TestQuitNo);
}

void Test::RemoveDialogHandlers() {
  if (TestQuitWarning* dialog = testQuitWarning.get()) dialog->Forget(this, &Test::TestQuitYes, &Test::TestQuitNo);
}

void Test::TestQuitNo() {
  RemoveDialogHandlers();
  // Kept so that ReturnBtn, if called in this same frame, does not open the dialog again.
  m_dialogClosedFrame = engine::Time::frameCount();
  if (App* app = App::instance) app->SetChangeTime(true);
  if (TestQuitWarning* dialog = testQuitWarning.get()) dialog->gameObject().SetActive(false);
}

void Test::TestQuitYes() {
  // Both answers of the dialog are gone until the advert closes: a second tap does nothing.
  RemoveDialogHandlers();
  // The dialog stays visible meanwhile, so QuitDialogOpen keeps ReturnBtn from acting until the
  // advert has closed.
  practice::ShowFullScreenAd(this, &Test::OnQuitAdClosed);
}

void Test::OnQuitAdClosed() {
  RemoveDialogHandlers();
  if (TestQuitWarning* dialog = testQuitWarning.get()) dialog->gameObject().SetActive(false);
  UnassignEvents();
  // Blocks late taps on answers while the page changes.
  wasAnswered = true;
  ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT);
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadFullScreenAd();
}

// Leaves without dialog or advert, as no question was under way.
void Test::ReturnFromNotice() { ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT); }
