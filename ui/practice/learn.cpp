/*
 * Runs one lesson question each time the page is shown. OnEnable has App create the question and
 * then builds either the offered answers or the typed form around it. Answer and AcceptAnswer have
 * App judge the input, record it in the history and trigger the page's animator. AnimationEnd
 * starts a short wait that leads to NextQuestion, which asks for another lesson page or for the
 * summary. The flags wasAnswered, animationEnd, pageChanged and returning keep late taps and waits
 * from acting twice.
 */
#include "ui/practice/learn.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "core/app.h"
#include "core/page_names.h"
#include "engine/platform/input.h"
#include "engine/render/color.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "ui/practice/answer_clock.h"
#include "ui/practice/practice_common.h"
#include "ui/practice/rest_pose.h"

void Learn::VisitRefs(engine::RefVisitor& v) {
  v(pageTitle);
  v(nextButtonText);
  v(sessionNumber);
  v(questionCounter);
  v(appTitle);
  v(appTitleTransform);
  v(operationHolder);
  v(cubesHolder);
  v(predefinedAnswers);
  v(keyboard);
  v(diceImage);
  v(nextButton);
  for (Btn& b : availabeAnswers) v(b.availableAnswer);
  v(operations);
  for (auto& s : stars) v(s);
  v(nText);
  v(appTitleI18);
  v(writtenOperation);
  v(noQuestionsNotice);
  v(_instantiatedOperation);
}

std::string Learn::QuestionText() { return practice::QuestionText(); }

// Looks up the level stored for the current pair of factors and clamps it to 0..MAX_SERIES, so an
// out-of-range value still gives a usable star count. Without an App it is 0.
int Learn::SeriesCount() {
  App* app = App::instance;
  if (!app) return 0;
  const Operations op = app->GetCurrentOPeration();
  return std::clamp(app->GetCurrentSeriesType().Get(op.firstFactor, op.secondFactor), 0, App::MAX_SERIES);
}

void Learn::OnEnable() {
  // Feedback left on the elements of the page this copy was made from goes back to rest.
  for (RestPose* pose : gameObject().GetComponentsInChildren<RestPose>(true)) pose->Restore();
  for (Btn& b : availabeAnswers) {
    if (engine::Button* button = b.availableAnswer.get()) {
      // Zero offsets make the button fill its anchor rectangle again.
      if (auto* rt = button->GetComponent<engine::RectTransform>()) {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
      }
    }
  }
  // A pageChanged left true would keep AnimationEnd from starting its wait, and a returning left
  // true would make ReturnBtn do nothing.
  pageChanged = false;
  returning = false;

  practice::SetKey(pageTitle.get(), nText.get(), "^lesson");
  if (engine::Text* t = nextButtonText.get()) t->SetText("^next");
  App* app = App::instance;
  if (!app) return;
  practice::SetKey(appTitle.get(), appTitleI18.get(), practice::AppTitleKey());

  wasAnswered = false;
  animationEnd = false;
  if (engine::Object* next = nextButton.get()) next->SetActive(false);

  // The cubes, answers, operation and stars below all read the current question from App, so it
  // has to exist first. When none can be made, only the notice is shown and the rest of the setup
  // is skipped.
  if (!app->CreateQuestion(true)) {
    ShowNoQuestions(true);
    return;
  }
  ShowNoQuestions(false);
  PrepareCubes();

  // Only one of the two input forms is active at a time. Answers, AcceptAnswer and ChangeOperation
  // rely on the same setting to know which operation copy is in use.
  if (app->GetLearnWrittenAnswer()) {
    if (engine::Object* answers = predefinedAnswers.get()) answers->SetActive(false);
    if (Keyboard* keys = keyboard.get()) keys->gameObject().SetActive(true);
    PrepareWrittenQuestion();
  } else {
    if (Keyboard* keys = keyboard.get()) keys->gameObject().SetActive(false);
    if (engine::Object* answers = predefinedAnswers.get()) answers->SetActive(true);
    PrepareAnswers();
    PrepareQuestion();
  }
  LoadStars();
  if (engine::Text* t = sessionNumber.get()) t->SetText(std::to_string(app->GetSession()));
  if (engine::Text* t = questionCounter.get()) {
    // The counter starts from zero, so a value of 3 is shown as "4 / 10".
    t->SetText(std::to_string(app->GetQuestionsCounter() + 1) + " / " + std::to_string(10));
  }
}

// With false it only hides the notice and brings the counter back; OnEnable then activates the
// input form that fits the setting.
void Learn::ShowNoQuestions(bool show) {
  if (engine::Object* notice = noQuestionsNotice.get()) notice->SetActive(show);
  // No question, no count of questions.
  if (engine::Text* t = questionCounter.get()) t->gameObject().SetActive(!show);
  if (show) {
    engine::Debug::Log("Learn: no question to show");
    if (engine::Object* answers = predefinedAnswers.get()) answers->SetActive(false);
    if (Keyboard* keys = keyboard.get()) keys->gameObject().SetActive(false);
    ClearOperationHolder();
  }
}

// Draws the product as a group of dice pictures, one per unit of the first factor, each showing
// the second factor. The title is hidden first and comes back only when the cubes are not to be
// drawn.
void Learn::PrepareCubes() {
  App* app = App::instance;
  if (engine::Object* title = appTitleTransform.get()) title->SetActive(false);
  if (engine::Object* holder = cubesHolder.get()) {
    std::vector<engine::Image*> images = holder->GetComponentsInChildren<engine::Image>(false);
    // Starts at 1: the first image found stays, and the others, left from an earlier question, go
    // before new ones are added.
    for (size_t i = 1; i < images.size(); ++i) practice::DestroyNow(&images[i]->gameObject());
  }
  const int a = app->GetFirstFactor();
  const int b = app->GetSecondFactor();
  if (a > 10 || b > 10 || !app->GetShowCubes()) {
    if (engine::Object* title = appTitleTransform.get()) title->SetActive(true);
    practice::SetKey(appTitle.get(), appTitleI18.get(), practice::AppTitleKey());
    return;
  }
  if (b <= 0) return;  // nothing to draw for a second factor 0
  engine::Image* dice = diceImage.get();
  engine::Object* holder = cubesHolder.get();
  // The pictures are indexed by second factor minus one, so a factor without a picture in cubes
  // draws nothing.
  if (!dice || !holder || static_cast<size_t>(b) > cubes.size()) return;
  // For 3 x 5 this makes "Cubes 1" to "Cubes 3", each with cubes[4].
  for (int i = 0; i < a; ++i) {
    practice::ShowCopy(*dice, *holder, "Cubes " + std::to_string(i + 1))->sprite = cubes[static_cast<size_t>(b - 1)];
  }
}

void Learn::PrepareAnswers() {
  App* app = App::instance;
  for (Btn& b : availabeAnswers) {
    // Earlier listeners go first, so that a tap does not also reach a handler bound for a previous
    // question.
    if (engine::Button* button = b.availableAnswer.get()) button->onClick.RemoveAllListeners();
  }
  app->CreateAnswers(kAnswerButtons);
  const std::vector<int32_t>& answers = app->GetAvailableAnswers();
  for (size_t index = 0; index < availabeAnswers.size(); ++index) {
    Btn& b = availabeAnswers[index];
    engine::Button* button = b.availableAnswer.get();
    if (!button) continue;
    // answers[index] is read only when this holds; a button without an answer is passed 0 and
    // marked as not offered.
    const bool offered = index < answers.size() && index < static_cast<size_t>(kAnswerButtons);
    b.wasAnswered = false;
    practice::OfferAnswer(*button, offered, offered ? answers[index] : 0, this, static_cast<int>(index));
  }
}

void Learn::ClearOperationHolder() {
  if (engine::Object* holder = operationHolder.get()) {
    for (engine::Object* child : holder->children()) practice::DestroyNow(child);
  }
}

void Learn::PrepareQuestion() {
  ClearOperationHolder();
  // The template is the third entry; with a shorter list the holder stays empty.
  Operation* tmpl = operations.size() > 2 ? operations[2].get() : nullptr;
  engine::Object* holder = operationHolder.get();
  if (!tmpl || !holder) return;
  Operation* op = practice::ShowCopy(*tmpl, *holder, "Operation");
  op->SetFirstText(QuestionText());
  operationText = op;
}

void Learn::PrepareWrittenQuestion() {
  ClearOperationHolder();
  WrittenOperation* tmpl = writtenOperation.get();
  engine::Object* holder = operationHolder.get();
  if (!tmpl || !holder) return;
  WrittenOperation* op = practice::ShowCopy(*tmpl, *holder, "WrittenOperation");
  _instantiatedOperation = op;
  op->SetOperationText(QuestionText());
  // Wired anew for each question, because the operation the keys typed into before has just been
  // removed from the holder.
  if (Keyboard* keys = keyboard.get()) practice::WireKeyboard(*keys, op, this, &Learn::AcceptAnswer);
}

void Learn::Answer(int index) {
  // Set only by a right answer, so after a wrong one the child can go on trying until the right
  // button is found.
  if (wasAnswered) return;
  App* app = App::instance;
  if (!app || index < 0 || static_cast<size_t>(index) >= availabeAnswers.size() ||
      static_cast<size_t>(index) >= app->GetAvailableAnswers().size()) {
    return;
  }
  Btn& b = availabeAnswers[static_cast<size_t>(index)];
  // The first tap on a wrong button passes true for both arguments of CheckAnswer, a repeated tap
  // false. The history still receives a record for each of these taps.
  const bool first = !b.wasAnswered;
  engine::Button* button = b.availableAnswer.get();
  engine::Animator* buttonAnimator = button ? button->GetComponent<engine::Animator>() : nullptr;
  engine::Animator* pageAnimator = GetComponent<engine::Animator>();
  const bool right = app->CheckAnswer(index, first, first);
  practice::RecordJudgedAnswer(*this, app->GetAvailableAnswers()[static_cast<size_t>(index)], right,
                               history::Kind::Lesson, history::Form::Offered);
  if (right) {
    wasAnswered = true;
    if (buttonAnimator) buttonAnimator->SetTrigger("correctAnswer");
    if (pageAnimator) {
      pageAnimator->SetTrigger("Correct");
      if (Operation* op = operationText.get()) op->ChangeColor();
    }
  } else {
    b.wasAnswered = true;
    if (buttonAnimator) buttonAnimator->SetTrigger("wrongAnswer");
    if (pageAnimator) pageAnimator->SetTrigger("Wrong");
  }
}

void Learn::AcceptAnswer() {
  WrittenOperation* op = _instantiatedOperation.get();
  App* app = App::instance;
  if (!op || !app) return;
  const int32_t answer = op->GetAnswer();
  // -1 stands for no number: nothing is judged or recorded, and the answer clock keeps running.
  if (answer == -1) return;
  engine::Debug::Log("Inst Get Ans: " + std::to_string(answer));
  engine::Animator* pageAnimator = GetComponent<engine::Animator>();
  const bool rejectedBefore = std::find(_wrongAnswers.begin(), _wrongAnswers.end(), answer) != _wrongAnswers.end();
  // A number already in _wrongAnswers is not checked again. If 54 is typed twice for 7 x 8, App
  // judges it once, yet both tries are recorded as wrong and play the "Wrong" animation.
  const bool right = !rejectedBefore && app->CheckLearnWrittenAnswer(answer);
  practice::RecordJudgedAnswer(*this, answer, right, history::Kind::Lesson, history::Form::Typed);
  if (right) {
    if (Keyboard* keys = keyboard.get()) keys->Clear();  // the keypad goes dead for this question
    if (pageAnimator) {
      pageAnimator->SetTrigger("Correct");
      op->Correct();
    }
    return;
  }
  if (!rejectedBefore) _wrongAnswers.push_back(answer);
  if (pageAnimator) pageAnimator->SetTrigger("Wrong");
  op->SetResetInput(true);
}

void Learn::Clicked(engine::RectTransform* button) { practice::PressDown(button); }

void Learn::Relesed(engine::RectTransform* button) { practice::PressUp(button); }

// Puts the right answer into whichever operation copy the current setting uses.
void Learn::ChangeOperation() {
  App* app = App::instance;
  if (!app) return;
  if (app->GetLearnWrittenAnswer()) {
    if (WrittenOperation* op = _instantiatedOperation.get()) op->CorrectAnswer(app->GetLearnAnswer());
  } else if (Operation* op = operationText.get()) {
    op->CorrectAnswer(app->GetLearnAnswer());
  }
}

// Unlike LoadStars, this leaves the empty stars white instead of tinting them. With a level of 2,
// stars 0 and 1 are full.
void Learn::UpdateStars() {
  const int n = SeriesCount();
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::Image* star = stars[i].get();
    if (!star) continue;
    star->color = engine::Color::white();
    star->sprite = static_cast<int>(i) < n ? fullStar : emptyStar;
  }
}

void Learn::updateStarsWrong() { LoadStars(); }

void Learn::LoadStars() {
  // A tint that cannot be parsed falls back to white.
  const engine::Color tint = engine::ColorUtility::ParseHtmlString(kEmptyStarTint).value_or(engine::Color::white());
  const int n = SeriesCount();
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::Image* star = stars[i].get();
    if (!star) continue;
    const bool full = static_cast<int>(i) < n;
    star->sprite = full ? fullStar : emptyStar;
    star->color = full ? engine::Color::white() : tint;
  }
}

void Learn::ResetOperationColor() {
  App* app = App::instance;
  if (app && app->GetLearnWrittenAnswer()) {
    if (WrittenOperation* op = _instantiatedOperation.get()) op->ChangeColor();
  } else if (Operation* op = operationText.get()) {
    op->ResetColor();
  }
}

void Learn::AnimationEnd() {
  // This is the permission NextQuestion checks. It is set before the wait, so a call during the
  // delay goes ahead at once and the wait then finds the flag cleared.
  animationEnd = true;
  if (!pageChanged) StartCoroutine(WaitAndGoOn());
}

engine::Routine Learn::WaitAndGoOn() {
  co_await engine::WaitForSeconds{kNextQuestionDelay};
  // Checked again because the child may have left for the main menu during the delay; a lesson
  // page requested now would compete with that change.
  if (!pageChanged) NextQuestion();
}

void Learn::NextQuestion() {
  if (!animationEnd) return;
  App* app = App::instance;
  if (!app) return;
  // The page asks for its next copy once: a second call (the "next" button and the wait) does nothing.
  animationEnd = false;
  // With a limit of 10, a counter of 9 asks for another lesson page and a counter of 10 ends the
  // session.
  if (app->GetQuestionsCounter() < app->GetNumberOfLearnQuestions()) {
    ChangePage(page_name::kLearn, AnimationDirection::NONE);
  } else {
    // The session goes up before the write, so that the saved profile holds it.
    app->IncreaseSession();
    app->Save();
    ChangePage(page_name::kLearnSummary, AnimationDirection::LEFT);
  }
}

void Learn::ReturnBtn() {
  // A second press while the advert is pending is ignored; OnAdClosed clears the flag. The change
  // to the menu happens there, not here.
  if (returning) return;
  returning = true;
  // The levels the answers so far moved are the child's work: they are written now, so that the menu's
  // progress is what the profile file holds.
  if (App* app = App::instance) app->Save();
  practice::ShowFullScreenAd(this, &Learn::OnAdClosed);
}

void Learn::OnAdClosed() {
  engine::Input::ResetInputAxes();  // the touch that closed the advert acts on nothing
  // Set before the page change is requested, so that a wait still running does not ask for the
  // next question.
  pageChanged = true;
  returning = false;
  ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT);
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadFullScreenAd();
}
