// The lesson page "NAUKA": the top bar (back, title, "n / 10"), the session and the question's five
// stars, the cubes card (or the app's title), the question card, and the four answers or the keypad.
// The page's animator plays "Correct" (rising sound, the equation completes, stars fill, a pop) and
// "Wrong" (low sound, the question shakes, its colour returns).
#include "core/page_names.h"
#include "engine/scene/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "localisation/i18n_text.h"
#include "scene/pages/pages.h"
#include "scene/pages/practice_parts.h"
#include "scene/pages/speech_parts.h"
#include "scene/theme.h"
#include "ui/framework/deferred_setup.h"
#include "ui/practice/answer_clock.h"
#include "ui/practice/learn.h"

namespace app {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Object;
namespace th = theme;
namespace parts = practice_parts;

using theme::Obj;

constexpr engine::Vector2 kDiceSize{84, 210};  // one group of up to ten cubes (two columns of five)
constexpr float kCubesGap = 12;                // between two groups of cubes
// The session row below the top bar: the label standing against its number, and the stars at the
// row's end, the row's ends in line with the cards' edges.
constexpr int kSessionRow = 1;
constexpr float kSessionRowY = 690;
constexpr float kSessionRowHeight = 100;
constexpr float kSessionGap = 10;           // between the label, its number and the stars
constexpr float kSessionNumberWidth = 130;  // room for a three-digit session beside its label

void AddFeedbackClips(Learn* learn, Object* page) {
  engine::AudioSource* right = parts::AddSound(page, "RightSound", "right.wav");
  engine::AudioSource* wrong = parts::AddSound(page, "WrongSound", "wrong.wav");
  auto* animator = page->AddComponent<engine::Animator>();
  AnimationClip correct;
  correct.length = 0.75f;
  correct.Event(0, right, &engine::AudioSource::Play);
  correct.Event(0.3f, learn, &Learn::ChangeOperation).Event(0.3f, learn, &Learn::UpdateStars);
  correct.Track("QuestionCard", AnimatedProperty::Scale, {{0.3f, 1}, {0.45f, 1.05f}, {0.6f, 1}}, engine::Ease::InOut);
  correct.Event(0.75f, learn, &Learn::AnimationEnd);
  animator->AddClip("Correct", correct);
  AnimationClip miss;
  miss.length = 0.5f;
  miss.Event(0, wrong, &engine::AudioSource::Play);
  miss.Track("QuestionCard", AnimatedProperty::AnchoredPositionX,
             {{0, 0}, {0.08f, -26}, {0.16f, 26}, {0.24f, -14}, {0.32f, 14}, {0.4f, 0}}, engine::Ease::InOut);
  miss.Event(0.45f, learn, &Learn::ResetOperationColor).Event(0.45f, learn, &Learn::updateStarsWrong);
  animator->AddClip("Wrong", miss);
}

// The stars and cubes of the lesson, drawn when the lesson is first opened.
void AddDeferredPictures(Object* page) {
  page->AddComponent<DeferredSetup>()->Set([](Object& lesson) {
    Learn* l = lesson.GetComponent<Learn>();
    if (!l) return;
    l->emptyStar = th::StarPicture(th::StarFill::Empty, 92);
    l->fullStar = th::StarPicture(th::StarFill::Full, 92);
    l->cubes.clear();
    for (int k = 1; k <= 10; ++k) {
      l->cubes.push_back(
          th::Picture("cubes_" + std::to_string(k), static_cast<int>(kDiceSize.x), static_cast<int>(kDiceSize.y)));
    }
  });
}

// The session's number and the question's five stars, below the top bar: a row of the page. The label
// takes the room the number and the stars leave and stands against the number (its text at its end), so
// a longer translation grows away from the number and a longer number moves the label along.
void AddSessionRow(Object* page, Learn* learn) {
  th::PageRow(page, kSessionRow, kSessionRowY, kSessionRowHeight, kSessionGap, parts::kContentEnd);
  // The label stands against its number in every language (the per-language left alignment of
  // Japanese, Chinese, Korean, Hindi and Thai would put the number far from it).
  engine::Text* label = th::Label(page, "Session", "^session", th::kBodySize, {0, kSessionRowY}, {0, kSessionRowHeight},
                                  th::kInkSoft, engine::TextAnchor::MiddleRight);
  label->GetComponent<I18NText>()->SetOverwriteAligment(false);
  th::InRow(label, kSessionRow, th::RowWidth::Text)->flexibleWidth = 1;
  learn->sessionNumber = th::Label(page, "sessionNumber", "1", th::kBodySize, {0, kSessionRowY},
                                   {kSessionNumberWidth, kSessionRowHeight}, th::kInk, engine::TextAnchor::MiddleLeft);
  learn->sessionNumber->fontStyle = engine::FontStyle::Bold;
  th::InRow(learn->sessionNumber.get(), kSessionRow, th::RowWidth::Text)->minWidth = kSessionNumberWidth;
  std::vector<engine::Image*> stars = th::MakeStarRow(page, "Stars", 5, {0, kSessionRowY}, 92);
  th::InRow(Obj(stars.front())->parent()->GetComponent<engine::RectTransform>(), kSessionRow);
  for (size_t i = 0; i < stars.size(); ++i) learn->stars[i] = stars[i];
}

// The cubes card: firstFactor groups of secondFactor cubes in a row, or the app's title instead.
void AddCubesCard(Object* page, Learn* learn) {
  engine::Image* card = th::Card(page, "CubesCard", {0, 430}, {parts::kContentWidth, 270});
  // The holder's own clear image is the first image under it, the one a new question keeps; it has
  // no picture, so it asks the row for no width of its own.
  Object* holder = Obj(engine::ui::CreateRow(Obj(card), "cubesHolder", {parts::kContentWidth, 270}, kCubesGap));
  engine::ui::Stretch(holder->GetComponent<engine::RectTransform>());
  auto* cubes = holder->AddComponent<engine::Image>();
  cubes->color = engine::Color::clear();
  cubes->raycastTarget = false;
  learn->cubesHolder = holder;
  engine::RectTransform* titleHolder = engine::ui::CreateRect(holder, "appTitleTransform");
  engine::ui::Stretch(titleHolder);
  Obj(titleHolder)->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  learn->appTitleTransform = Obj(titleHolder);
  learn->appTitle = th::Label(Obj(titleHolder), "appTitle", "^appTitle1", th::kTitleSize, {0, 0}, {940, 240});
  learn->appTitle->fontStyle = engine::FontStyle::Bold;
  learn->appTitleI18 = Obj(learn->appTitle.get())->GetComponent<I18NText>();
}

// The offered answers (2 x 2) and the keypad of the written form, which the page shows in turn.
void AddAnswers(Object* page, Learn* learn, Mode look) {
  const parts::AnswersPanel answers =
      parts::AddAnswersPanel(page, "predefinedAnswers", -300, 520, Learn::kAnswerButtons, look);
  learn->predefinedAnswers = answers.panel;
  for (const th::BigButton& b : answers.buttons) {
    th::BindPressFeedback(b, learn, &Learn::Clicked, &Learn::Relesed);
    learn->availabeAnswers.push_back({b.button, false});
  }
  learn->keyboard = parts::AddKeypadPanel(page, "keyboard", -420);
}

// The "next" button is kept hidden: the next question comes by itself half a second after the feedback.
void AddNextButton(Object* page, Learn* learn) {
  th::BigButton next = th::MakeBigButton(page, "NextQuestion", "^next", {0, -800}, {420, 140}, th::SecondaryStyle());
  next.button->onClick.AddPersistentListener(learn, &Learn::NextQuestion);
  learn->nextButton = Obj(next.button);
  learn->nextButtonText = next.label;
  Obj(next.button)->SetActive(false);
}

// Templates (inactive) that every question copies: the two forms of the question and a group of cubes.
void AddTemplates(Object* page, Learn* learn, Mode look) {
  Object* templates = parts::AddTemplates(page, learn->operations, learn->writtenOperation, look);
  engine::Image* dice = engine::ui::CreateImage(templates, "diceImage", engine::Color::white(), kDiceSize);
  dice->preserveAspect = true;
  dice->raycastTarget = false;
  auto* diceLayout = Obj(dice)->AddComponent<engine::LayoutElement>();
  diceLayout->preferredWidth = kDiceSize.x;
  diceLayout->preferredHeight = kDiceSize.y;
  diceLayout->flexibleWidth = 0;
  diceLayout->flexibleHeight = 0;
  learn->diceImage = dice;
  templates->SetActive(false);
}

}  // namespace

void AddLearnPage(const PageContext& ctx) {
  Object* page = ctx.AddPage(page_name::kLearn);
  AddDeferredPictures(page);
  auto* learn = page->AddComponent<Learn>();
  page->AddComponent<AnswerClock>();
  const Mode look = Mode::MULTIPLICATION;

  learn->questionCounter = parts::AddTopBarOf(page, learn, "^lesson", "questionCounter");
  AddSessionRow(page, learn);
  AddCubesCard(page, learn);
  engine::Image* question = parts::AddQuestionCard(page, "operationHolder", 150, 250);
  learn->operationHolder = Obj(question)->FindChild("operationHolder");
  AddAnswers(page, learn, look);
  AddNextButton(page, learn);
  AddTemplates(page, learn, look);

  engine::Button* back = nullptr;
  learn->noQuestionsNotice = parts::AddNoQuestionsNotice(page, "BackBtn", back, look);
  back->onClick.AddPersistentListener(learn, &Learn::BackBtn);

  speech_parts::AddSpeakQuestion(page, question, learn->noQuestionsNotice.get());
  AddFeedbackClips(learn, page);
}

}  // namespace app
