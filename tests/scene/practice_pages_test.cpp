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
  EXPECT_TRUE(learn->availabeAnswers[static_cast<size_t>(right)].availableAnswer->gameObject().FindChild("Tick")->activeSelf());
  const std::string equation = Learn::operationText->firstText->text;
  EXPECT_EQ(equation, App::instance->GetLearnAnswer());
  Frames(60);  // the clip ends, then half a second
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
    if (engine::sdk::AdOverlay::fullScreenKind() != engine::sdk::FullScreenKind::None) engine::sdk::AdOverlay::CloseFullScreen();
    Frames(1);
  }
  Settle();
  EXPECT_EQ(CurrentPage(), "START");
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

}  // namespace
