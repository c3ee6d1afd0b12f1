// The lesson and test pages as the app's scene builds them: the feedback clips call the page back at
// their moments, the sounds play, the next question comes on a fresh copy, the written form's keypad
// reaches the question, and the quit question's "Stop" confirms while "Continue" declines.
#include "engine/sdk/ad_overlay.h"
#include "engine/ui/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/scene/app_scene_fixture.h"
#include "localisation/i18n.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/learn.h"
#include "ui/practice/test.h"
#include "ui/practice/written_operation.h"

namespace {

class PracticePagesTest : public AppSceneTest {
 protected:
  Page* Shown() const { return Switcher()->currentPage.get(); }
  template <class T>
  T* ShownAs() const {
    return Shown() ? Shown()->gameObject().GetComponent<T>() : nullptr;
  }
  void Go(const std::string& page) {
    Shown()->ChangePage(page, AnimationDirection::LEFT);
    Settle();
  }
  int RightIndex() const {
    const auto& answers = App::instance->GetAvailableAnswers();
    for (size_t i = 0; i < answers.size(); ++i) {
      if (answers[i] == App::instance->GetFirstFactor() * App::instance->GetSecondFactor()) return static_cast<int>(i);
    }
    return -1;
  }
  int Plays(const std::string& sound) const {
    return Shown()->gameObject().FindChild(sound)->GetComponent<engine::AudioSource>()->playCount();
  }
};

TEST_F(PracticePagesTest, LessonFeedbackAndTheNextQuestion) {
  ASSERT_TRUE(App::instance->StartLearn());
  App::instance->CreateRandom(3);
  Go("NAUKA");
  Learn* learn = ShownAs<Learn>();
  ASSERT_TRUE(learn);
  EXPECT_EQ(learn->questionCounter->text, "1 / 10");
  const int right = RightIndex();
  const int wrong = (right + 1) % 4;
  engine::Button* wrongButton = learn->availabeAnswers[static_cast<size_t>(wrong)].availableAnswer.get();
  const engine::Color restColor = wrongButton->GetComponent<engine::Image>()->color;
  wrongButton->Press();
  Frames(30);
  EXPECT_EQ(Plays("WrongSound"), 1);
  EXPECT_TRUE(wrongButton->gameObject().FindChild("Cross")->activeSelf());
  EXPECT_EQ(learn->questionCounter->text, "1 / 10");

  learn->availabeAnswers[static_cast<size_t>(right)].availableAnswer->Press();
  Frames(30);  // half a second: the equation is complete, the stars moved
  EXPECT_EQ(Plays("RightSound"), 1);
  EXPECT_TRUE(
      learn->availabeAnswers[static_cast<size_t>(right)].availableAnswer->gameObject().FindChild("Tick")->activeSelf());
  const std::string equation = Learn::operationText->firstText->text;
  EXPECT_EQ(equation, App::instance->GetLearnAnswer());
  Frames(60);                      // the clip ends, then half a second
  Learn* next = ShownAs<Learn>();  // `learn` is gone now
  ASSERT_TRUE(next);
  EXPECT_EQ(next->questionCounter->text, "2 / 10");
  // The copy starts clean: no marks, no colours left from the previous question.
  for (const Btn& b : next->availabeAnswers) {
    EXPECT_FALSE(b.availableAnswer->gameObject().FindChild("Tick")->activeSelf());
    EXPECT_FALSE(b.availableAnswer->gameObject().FindChild("Cross")->activeSelf());
  }
  EXPECT_EQ(next->availabeAnswers[static_cast<size_t>(wrong)].availableAnswer->GetComponent<engine::Image>()->color,
            restColor);
}

TEST_F(PracticePagesTest, WrittenFormTypesIntoTheQuestion) {
  App::instance->SetWrittenLearnPercent(0);
  App::instance->CheckProgress();
  ASSERT_TRUE(App::instance->StartLearn());
  Go("NAUKA");
  Learn* learn = ShownAs<Learn>();
  ASSERT_TRUE(learn->keyboard->gameObject().activeInHierarchy());
  engine::Object* keys = learn->keyboard->gameObject().FindChild("Keys");
  keys->FindChild("OnNumberClicked 4")->GetComponent<engine::Button>()->Press();
  keys->FindChild("OnNumberClicked 2")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(learn->_instantiatedOperation->answerText->text, "42");
  keys->FindChild("Delete")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(learn->_instantiatedOperation->answerText->text, "4");
}

TEST_F(PracticePagesTest, QuitQuestionStopConfirmsAndContinueDeclines) {
  ASSERT_TRUE(App::instance->StartTest());
  Go("TEST");
  ::Test* test = ShownAs<::Test>();
  ASSERT_TRUE(test);
  engine::Object* dialog = &test->testQuitWarning->gameObject();
  test->ReturnBtn();
  ASSERT_TRUE(dialog->activeSelf());
  engine::Object* no = dialog->FindChild("Panel/NoBtn");
  EXPECT_EQ(no->FindChild("Text")->GetComponent<engine::Text>()->text, "Continue");
  no->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(CurrentPage(), "TEST");
  Frames(1);  // in the frame the question closed, the back key that closed it does not open it again
  test->ReturnBtn();
  engine::Object* yes = dialog->FindChild("Panel/YesBtn");
  EXPECT_EQ(yes->FindChild("Text")->GetComponent<engine::Text>()->text, "Stop");
  yes->GetComponent<engine::Button>()->Press();
  Frames(5);
  for (int i = 0; i < 60 && CurrentPage() != "START"; ++i) {
    if (engine::sdk::AdOverlay::fullScreenKind() != engine::sdk::FullScreenKind::None)
      engine::sdk::AdOverlay::CloseFullScreen();
    Frames(1);
  }
  Settle();
  EXPECT_EQ(CurrentPage(), "START");
}

// The widest questions the settings allow (300 x 300 = 90000, and 90000 : 300 = 300) fit their card in
// the lesson and the test, in either direction: the question's text and its box stay clear of the
// speaker button at the card's end, and the text is drawn inside its own rectangle.
TEST_F(PracticePagesTest, TheWidestQuestionsLeaveTheSpeakerItsRoom) {
  App* app = App::instance;
  app->SetFactorARange(300, 300);
  app->SetFactorBRange(300, 300);
  app->SetProductRangeFrom(1);
  app->SetProductRangeTo(App::MAX_RANGE);
  app->SetWrittenLearnPercent(0);
  app->SetTestWrittenAnswers(true);
  app->CheckProgress();
  struct Drawn {
    engine::Rect rect, drawn;
  };
  auto drawn = [](engine::Text* text) {
    const engine::Rect world = text->rectTransform()->worldRect();
    return Drawn{world, text->DrawnRect(world, 1)};
  };
  auto clear = [](const engine::Rect& a, const engine::Rect& b) { return a.Intersect(b).width <= 0; };
  for (bool rightToLeft : {false, true}) {
    if (rightToLeft) I18N::instance()->setLanguage(LanguageCode::AR);
    for (Mode mode : {Mode::MULTIPLICATION, Mode::DIVISION}) {
      app->SetMode(mode);
      for (const char* page : {"NAUKA", "TEST"}) {
        SCOPED_TRACE(std::string(page) + (mode == Mode::DIVISION ? " division" : " multiplication") +
                     (rightToLeft ? " right to left" : " left to right"));
        ASSERT_TRUE(std::string(page) == "NAUKA" ? app->StartLearn() : app->StartTest());
        Go(page);
        engine::Object* card = Shown()->gameObject().FindChild("QuestionCard");
        ASSERT_TRUE(card);
        engine::Object* holder = card->FindChild(std::string(page) == "NAUKA" ? "operationHolder" : "questionHolder");
        ASSERT_TRUE(holder);
        engine::Object* row = holder->FindChild("WrittenOperation");
        ASSERT_TRUE(row);
        auto* op = row->GetComponent<WrittenOperation>();
        EXPECT_EQ(op->operationText->text, mode == Mode::MULTIPLICATION ? "300 x 300 = " : "90000 : 300 = ");
        for (int d : {9, 0, 0, 0, 0}) op->NewNumber(d);  // the widest answer that can be typed
        Frames(1);
        engine::UiSystem::Instance().Prepare(scene, 1080, 1920);
        const engine::Rect cardRect = card->GetComponent<engine::RectTransform>()->worldRect();
        const engine::Rect speaker = card->FindChild("SpeakQuestion")->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_EQ(speaker.center().x > cardRect.center().x, !rightToLeft) << "the speaker at the card's end";
        const engine::Rect box = op->answerInput->GetComponent<engine::RectTransform>()->worldRect();
        const Drawn question = drawn(op->operationText.get());
        const Drawn digits = drawn(op->answerText.get());
        EXPECT_TRUE(clear(box, speaker)) << "the answer's box runs under the speaker";
        EXPECT_TRUE(clear(question.drawn, speaker)) << "the question runs under the speaker";
        EXPECT_TRUE(clear(question.drawn, box)) << "the question runs under its box";
        for (const Drawn& t : {question, digits}) {
          EXPECT_GE(t.drawn.xMin(), t.rect.xMin() - 1) << "drawn wider than its rectangle";
          EXPECT_LE(t.drawn.xMax(), t.rect.xMax() + 1) << "drawn wider than its rectangle";
        }
        EXPECT_GE(question.drawn.xMin(), cardRect.xMin());
        EXPECT_LE(box.xMax(), cardRect.xMax());
        EXPECT_GE(op->answerText->fontSize, 60) << "still big enough to read";
        // The completed equation takes the box's place and fits as well.
        op->CorrectAnswer(mode == Mode::MULTIPLICATION ? "300 x 300 = 90000" : "90000 : 300 = 300");
        Frames(1);
        engine::UiSystem::Instance().Prepare(scene, 1080, 1920);
        const Drawn equation = drawn(op->operationText.get());
        EXPECT_TRUE(clear(equation.drawn, speaker)) << "the equation runs under the speaker";
        EXPECT_GE(equation.drawn.xMin(), equation.rect.xMin() - 1);
        EXPECT_LE(equation.drawn.xMax(), equation.rect.xMax() + 1);
        EXPECT_GE(equation.drawn.xMin(), cardRect.xMin());
      }
    }
  }
}

// The lesson summary's gain is a row: a longer label pushes the number along instead of running under
// it, one too long for the card leaves the number whole inside the card, and a right-to-left page
// puts the number at the label's left.
TEST_F(PracticePagesTest, ALongerGainLabelPushesTheNumberAlongTheRowInEitherDirection) {
  Go("NAUKA WYNIK");
  engine::Object* message = Find("Canvas/GUI/Pages/NAUKA WYNIK/pageContent/message");
  ASSERT_TRUE(message);
  auto* label = message->FindChild("ProgressUp")->GetComponent<engine::Text>();
  auto* number = message->FindChild("messageProgress")->GetComponent<engine::Text>();
  struct Placed {
    engine::Rect label, number;
  };
  auto place = [&](const std::string& text) {
    message->parent()->SetActive(true);
    message->SetActive(true);
    label->text = text;
    number->text = "+20%";
    Frames(1);
    engine::UiSystem::Instance().Prepare(scene, 1080, 1920);  // lays out as a drawn frame would
    return Placed{label->rectTransform()->worldRect(), number->rectTransform()->worldRect()};
  };
  const engine::Rect card = message->GetComponent<engine::RectTransform>()->worldRect();
  for (bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
    if (rightToLeft) I18N::instance()->setLanguage(LanguageCode::AR);
    const Placed brief = place("Up");
    const Placed longer = place("Your progress went up by");
    const Placed tooLong = place("Your progress went up by so much today that the words run past the card");
    EXPECT_GT(longer.label.width, brief.label.width);
    for (const Placed& p : {brief, longer, tooLong}) {
      EXPECT_EQ(p.label.Intersect(p.number).width, 0) << "the number lies under the label";
      EXPECT_GE(p.number.xMin(), card.xMin());
      EXPECT_LE(p.number.xMax(), card.xMax());
      EXPECT_GE(p.number.width, 220);  // room for "+100%"
    }
    // The pair shares the card's room, each text standing against the other: the number's edge that
    // faces the label moves with it.
    if (!rightToLeft) {
      EXPECT_GT(longer.number.xMin(), brief.number.xMin());
      EXPECT_GE(longer.number.xMin(), longer.label.xMax());
      EXPECT_EQ(number->alignment, engine::TextAnchor::MiddleLeft);
    } else {
      EXPECT_LT(longer.number.xMax(), brief.number.xMax());
      EXPECT_LE(longer.number.xMax(), longer.label.xMin());
      EXPECT_EQ(number->alignment, engine::TextAnchor::MiddleRight);
    }
  }
}

// The rows right under the lesson's, the test's and the summary's pages (the top bars, the session
// row, the timer, the progress bar) stand in reading order on the page, clear of each other, left to
// right and then reversed right to left; the top bars' titles stay in the page's middle; and a longer
// session number moves its label along instead of running under it.
TEST_F(PracticePagesTest, ThePagesRowsStandInReadingOrderAndALongerNumberMovesItsLabel) {
  const struct {
    const char* page;
    std::vector<std::vector<std::string>> rows;
  } pages[] = {{"NAUKA", {{"ReturnBtn", "pageTitle", "questionCounter"}, {"Session", "sessionNumber", "Stars"}}},
               {"TEST", {{"ReturnBtn", "pageTitle", "questionNumber"}, {"Clock", "timer"}}},
               {"NAUKA WYNIK", {{"progressSlider", "percent"}}}};
  auto rectOf = [](engine::Object* page, const std::string& name) {
    engine::Object* o = page->FindChild(name);
    EXPECT_TRUE(o) << name;
    return o ? o->GetComponent<engine::RectTransform>()->worldRect() : engine::Rect{};
  };
  auto show = [&](const std::string& page) {
    if (page == "NAUKA") {
      ASSERT_TRUE(App::instance->StartLearn());
    } else if (page == "TEST") {
      ASSERT_TRUE(App::instance->StartTest());
    }
    Go(page);
    Frames(1);
    engine::UiSystem::Instance().Prepare(scene, 1080, 1920);  // lays out as a drawn frame would
  };
  for (bool rightToLeft : {false, true}) {
    if (rightToLeft) I18N::instance()->setLanguage(LanguageCode::AR);
    for (const auto& p : pages) {
      show(p.page);
      engine::Object* page = &Shown()->gameObject();
      ASSERT_EQ(page->name(), p.page);
      for (const std::vector<std::string>& members : p.rows) {
        SCOPED_TRACE(std::string(p.page) + " " + members.front() + (rightToLeft ? " right to left" : ""));
        std::vector<engine::Rect> placed;
        for (const std::string& m : members) placed.push_back(rectOf(page, m));
        for (size_t i = 0; i + 1 < placed.size(); ++i) {
          const engine::Rect& before = placed[i];
          const engine::Rect& after = placed[i + 1];
          if (rightToLeft) {
            EXPECT_LE(after.xMax(), before.xMin()) << members[i + 1] << " reads after " << members[i];
          } else {
            EXPECT_LE(before.xMax(), after.xMin()) << members[i + 1] << " reads after " << members[i];
          }
          EXPECT_NEAR(before.center().y, after.center().y, 1) << "one band";
        }
        for (const engine::Rect& r : placed) {
          EXPECT_GE(r.xMin(), 0);
          EXPECT_LE(r.xMax(), 1080);
        }
        if (members[1] == "pageTitle") {
          EXPECT_NEAR(placed[1].center().x, 540, 1) << "the title off the middle";
        }
      }
    }
    // A session past a hundred: the number widens and its label moves away from the stars, still
    // standing against the number.
    show("NAUKA");
    engine::Object* page = &Shown()->gameObject();
    auto* number = page->FindChild("sessionNumber")->GetComponent<engine::Text>();
    const engine::Rect label = rectOf(page, "Session"), stars = rectOf(page, "Stars");
    number->text = "123456";
    Frames(1);
    engine::UiSystem::Instance().Prepare(scene, 1080, 1920);
    const engine::Rect wider = rectOf(page, "sessionNumber"), moved = rectOf(page, "Session");
    EXPECT_NEAR(rectOf(page, "Stars").xMin(), stars.xMin(), 0.01) << "the stars keep their place at the row's end";
    if (rightToLeft) {
      EXPECT_GT(moved.xMin(), label.xMin());
      EXPECT_LE(moved.xMax(), label.xMax() + 1);
      EXPECT_LE(wider.xMax(), moved.xMin());
      EXPECT_LE(stars.xMax(), wider.xMin());
    } else {
      EXPECT_LT(moved.xMax(), label.xMax());
      EXPECT_LE(moved.xMax(), wider.xMin());
      EXPECT_LE(wider.xMax(), stars.xMin());
    }
    number->text = "1";
  }
}

}  // namespace
