// The lesson and test pages as the app's scene builds them: the feedback clips call the page back at
// their moments, the sounds play, the next question comes on a fresh copy, the written form's keypad
// reaches the question, and the quit question's "Stop" confirms while "Continue" declines.
#include "engine/sdk/ad_overlay.h"
#include "engine/ui/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/scene/app_scene_fixture.h"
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

}  // namespace
