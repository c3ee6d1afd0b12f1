/*
 * Plays the test page by tapping buttons, typing on its keyboard and letting frames pass, then
 * checks both the shown page and the answers the controller recorded. Questions get three seconds
 * each through StartTest, so waiting 3.1 seconds forces a timeout. After an answer the tests call
 * Settle to let the slide to the next page end, and then ask for the shown page again instead of
 * relying on the earlier pointer.
 */
#include <gtest/gtest.h>

#include "tests/ui/practice/practice_fixture.h"

namespace {

class TestPageTest : public PracticeTest {
 protected:
  ::Test* StartTest(User u) {
    u.timeForAnswer = 3;
    // This is EXPECT because an ASSERT can't be used in a function that returns a value. The
    // result is null if another page is shown.
    EXPECT_TRUE(StartPractice(u, false));
    Show("TEST");
    return ShownAs<::Test>();
  }
  // Equal lower and upper bounds leave one possible question, so Single(7, 8) asks 7 x 8 every
  // time and the recorded texts can be compared literally.
  User Single(int a, int b, bool written = false) {
    User u = PracticeProfile(Mode::MULTIPLICATION, {a, a, b, b});
    u.testWrittenAnswer = written;
    return u;
  }
};

TEST_F(TestPageTest, RightWrongAndTimedOutAnswersMakeTenQuestions) {
  ::Test* t = StartTest(Single(7, 8));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->questionNumber->text, "1 / 10");
  EXPECT_FLOAT_EQ(t->timer->maxValue(), 3);
  Tap(RightIndex());
  Settle();
  EXPECT_EQ(ShownAs<::Test>()->questionNumber->text, "2 / 10");
  Tap(WrongIndex());
  Settle();
  // The third question runs out of time.
  Seconds(3.1f);
  Settle();
  EXPECT_EQ(app->GetQuestionsCounter(), 3);
  // Questions four to nine are answered right. With the first one that makes the 7 correct answers
  // expected below, against one wrong and two timed out.
  for (int i = 3; i < 9; ++i) {
    ASSERT_EQ(ShownName(), "TEST") << i;
    Tap(RightIndex());
    Settle();
  }
  // The tenth runs out of time too: the results come next.
  ASSERT_EQ(ShownAs<::Test>()->questionNumber->text, "10 / 10");
  Seconds(3.1f);
  Settle();
  EXPECT_EQ(ShownName(), "TEST WYNIK");
  const auto& list = app->GetAnswersList();
  ASSERT_EQ(list.size(), 10u);
  EXPECT_TRUE(list[0].isCorrect);
  EXPECT_FALSE(list[1].isCorrect);
  for (size_t timedOut : {2u, 9u}) {
    EXPECT_EQ(list[timedOut].answerText, "7 x 8 = ?") << timedOut;
    EXPECT_FALSE(list[timedOut].isCorrect) << timedOut;
  }
  EXPECT_EQ(app->GetCorrectAnswers(), 7);
  EXPECT_EQ(app->GetQuestionsCounter(), 10);
}

TEST_F(TestPageTest, SecondTapAfterAnAnswerDoesNothing) {
  StartTest(Single(7, 8));
  Tap(RightIndex());
  // No frame runs between the two taps, so the second one hits the page of the question already
  // answered.
  Tap(WrongIndex());
  EXPECT_EQ(app->GetQuestionsCounter(), 1);
  EXPECT_EQ(app->GetAnswersList().size(), 1u);
}

TEST_F(TestPageTest, TimerBarFollowsTheClock) {
  ::Test* t = StartTest(Single(7, 8));
  Seconds(1);
  // Three seconds less the one that passed leave no more than 2. The bar holds these seconds
  // themselves, not a fraction of the time.
  EXPECT_LT(app->GetTimeLeft(), 2.0);
  EXPECT_FLOAT_EQ(t->timer->value(), static_cast<float>(app->GetTimeLeft()));
}

TEST_F(TestPageTest, QuitQuestionPausesTheClockAndContinueKeepsTheTimeLeft) {
  ::Test* t = StartTest(Single(7, 8));
  Seconds(1);
  TapNextFrame(engine::KeyCode::Escape);
  Frame(2);
  ASSERT_TRUE(quit->gameObject().activeSelf());
  const double left = app->GetTimeLeft();
  Seconds(5);  // longer than the time per answer: nothing runs out while the question is open
  EXPECT_DOUBLE_EQ(app->GetTimeLeft(), left);
  EXPECT_EQ(app->GetQuestionsCounter(), 0);
  TapNextFrame(engine::KeyCode::Escape);  // the back key answers the question: continue
  Frame(2);
  EXPECT_FALSE(quit->gameObject().activeSelf());
  // Continuing also removes the page's listener for the yes button, so opening the question again
  // can't stack a second one.
  EXPECT_EQ(quit->OnYes.Count(), 0u);
  Seconds(0.5f);
  // The clock may already have run in the two frames that closed the question, about 0.033
  // seconds, which the tolerance of 0.05 covers.
  EXPECT_NEAR(app->GetTimeLeft(), left - 0.5, 0.05);
  EXPECT_EQ(ShownAs<::Test>(), t);
}

// The one answer given before quitting stays in the list. Waiting 4 seconds, longer than the 3 per
// answer, would expose a clock that still ran and added a second.
TEST_F(TestPageTest, QuitYesLeavesForTheMainMenuWithoutResults) {
  StartTest(Single(7, 8));
  Tap(RightIndex());
  Settle();
  ShownAs<::Test>()->ReturnBtn();
  quit->YesBtn();
  Settle();
  EXPECT_EQ(ShownName(), "START");
  EXPECT_FALSE(quit->gameObject().activeSelf());
  Seconds(4);  // the clock of the left question records nothing
  EXPECT_EQ(app->GetAnswersList().size(), 1u);
}

TEST_F(TestPageTest, WrittenTimeoutRecordsWhatWasTyped) {
  ::Test* t = StartTest(Single(7, 8, true));
  EXPECT_TRUE(t->keybordPanel->gameObject().activeSelf());
  EXPECT_FALSE(t->answersPanel->activeSelf());
  // The number is typed but not accepted, so it is the timeout that hands it in, and it still
  // counts as right.
  Type(*t->keybordPanel, 56);
  Seconds(3.1f);
  Settle();
  ASSERT_EQ(app->GetAnswersList().size(), 1u);
  EXPECT_EQ(app->GetAnswersList()[0].answerText, "7 x 8 = 56");
  EXPECT_TRUE(app->GetAnswersList()[0].isCorrect);
  // Nothing typed: "?".
  Seconds(3.1f);
  Settle();
  EXPECT_EQ(app->GetAnswersList()[1].answerText, "7 x 8 = ?");
}

TEST_F(TestPageTest, WrittenAcceptAnswersOnce) {
  ::Test* t = StartTest(Single(7, 8, true));
  Keyboard& keys = *t->keybordPanel;
  // Accepting an empty field must not use up the question; the 55 typed next is still taken as its
  // answer.
  keys.OnAccept();  // nothing typed
  EXPECT_EQ(app->GetQuestionsCounter(), 0);
  Type(keys, 55);
  keys.OnAccept();
  keys.OnAccept();
  EXPECT_EQ(app->GetQuestionsCounter(), 1);
  EXPECT_EQ(app->GetAnswersList()[0].answerText, "7 x 8 = 55");
}

TEST_F(TestPageTest, NoQuestionsShowTheNoticeWithoutAClock) {
  // Factors 2 and 3 give only the products 4, 6 and 9. None lies between 7 and 8, so the test has
  // nothing to ask and StartPractice returns false.
  User u = WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {2, 3, 2, 3}), 7, 8);
  EXPECT_FALSE(StartPractice(u, false));
  Show("TEST");
  ::Test* t = ShownAs<::Test>();
  EXPECT_TRUE(t->noQuestionsNotice->activeSelf());
  EXPECT_FALSE(t->answersPanel->activeSelf());
  Seconds(20);
  EXPECT_EQ(ShownName(), "TEST");
  EXPECT_EQ(app->GetQuestionsCounter(), 0);
  // With no question running, the back key leaves at once, without the quit question in between.
  TapNextFrame(engine::KeyCode::Escape);
  Frame(2);
  Settle();
  EXPECT_EQ(ShownName(), "START");
}

TEST_F(TestPageTest, NarrowProductRangeShowsOneButton) {
  ::Test* t = StartTest(WithProductRange(Single(5, 5), 25, 25));
  EXPECT_TRUE(t->availabeAnswers[0]->gameObject().activeSelf());
  for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(t->availabeAnswers[i]->gameObject().activeSelf());
}

TEST_F(TestPageTest, ButtonsRestRaisedWithoutAddingUp) {
  ::Test* t = StartTest(Single(7, 8));
  auto* rt = t->availabeAnswers[0]->GetComponent<engine::RectTransform>();
  const engine::Vector2 rest = rt->anchoredPosition;
  Tap(RightIndex());
  Settle();
  // The position must match exactly on the next question; an offset added anew for each question
  // would move the button further every time.
  EXPECT_EQ(ShownAs<::Test>()->availabeAnswers[0]->GetComponent<engine::RectTransform>()->anchoredPosition, rest);
}

}  // namespace
