/*
 * Checks how App judges an answer and what that answer changes: the series level, the counters,
 * the list of given answers and the learn text. The fixture allows a single question, starts a
 * lesson, takes the question and has answers offered, in that order, so a test can then answer the
 * same question several times. Lesson answers move the level, test answers leave it alone. The
 * Progress tests ask nothing: they mostly write levels into a profile and read the percentage or
 * the switch to written answers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/app.h"
#include "engine/runtime/log.h"
#include "tests/core/practice_profile.h"

namespace {

// An App whose current question is a x b (the only allowed question) with its offered answers made.
class QuestionFixture : public ::testing::Test {
 protected:
  // May be called repeatedly in one test: the same App gets a new profile and a new lesson, and
  // the tests count on the counters being back at 0. A failed ASSERT leaves only this helper, not
  // the test that called it.
  void Ask(Mode mode, int32_t a, int32_t b, int32_t level = 0) {
    User u = PracticeProfile(mode, {a, a, b, b});
    (mode == Mode::MULTIPLICATION ? *u.multiplicationSeries : *u.divisionSeries)(a, b) = level;
    UseProfile(app, u);
    ASSERT_TRUE(app.StartLearn());
    app.CreateRandom(3);
    ASSERT_TRUE(app.CreateQuestion(true));
    ASSERT_TRUE(app.CreateAnswers(4));
  }
  // For a value that is not offered this records a failure and returns the list size, for example
  // 4, a position that CheckAnswer refuses.
  int32_t IndexOf(int32_t value) {
    const std::vector<int32_t>& offered = app.GetAvailableAnswers();
    auto it = std::find(offered.begin(), offered.end(), value);
    EXPECT_NE(it, offered.end()) << value << " is offered";
    return static_cast<int32_t>(it - offered.begin());
  }
  // Needs at least two offered answers, all distinct: position 0 serves unless the right answer is
  // there, then 1.
  int32_t WrongIndex(int32_t right) { return IndexOf(right) == 0 ? 1 : 0; }
  int32_t Cell() { return app.GetCurrentSeriesType()(app.GetFirstFactor(), app.GetSecondFactor()); }

  App app;
};

}  // namespace

TEST_F(QuestionFixture, RightLessonAnswerRaisesTheLevel) {
  Ask(Mode::MULTIPLICATION, 7, 8, 2);
  // With one allowed question the sum over the allowed questions equals its own level, so cell and
  // sum must move together.
  ASSERT_EQ(app.GetCurrentSeriesSum(), 2);
  EXPECT_TRUE(app.CheckAnswer(IndexOf(56), true, true));
  EXPECT_EQ(Cell(), 3);
  EXPECT_EQ(app.GetCurrentSeriesSum(), 3);
  ASSERT_EQ(app.GetAnswersList().size(), 1u);
  EXPECT_EQ(app.GetAnswersList()[0], (::Answer{"7 x 8 = 56", true}));
  EXPECT_EQ(app.GetLearnAnswer(), "7 x 8 = 56");
  EXPECT_EQ(app.GetCorrectAnswers(), 1);
  EXPECT_EQ(app.GetQuestionsCounter(), 1);
}

TEST_F(QuestionFixture, LevelsStayWithinZeroToFive) {
  Ask(Mode::MULTIPLICATION, 7, 8, 5);
  EXPECT_TRUE(app.CheckAnswer(IndexOf(56), true, true));
  EXPECT_EQ(Cell(), 5);
  EXPECT_EQ(app.GetCurrentSeriesSum(), 5);

  Ask(Mode::MULTIPLICATION, 7, 8, 0);
  EXPECT_FALSE(app.CheckAnswer(WrongIndex(56), true, true));
  EXPECT_EQ(Cell(), 0);
  EXPECT_EQ(app.GetCurrentSeriesSum(), 0);

  Ask(Mode::MULTIPLICATION, 7, 8, 3);
  const int32_t wrong = WrongIndex(56);
  EXPECT_FALSE(app.CheckAnswer(wrong, true, true));
  EXPECT_EQ(Cell(), 2);
  EXPECT_EQ(app.GetCurrentSeriesSum(), 2);
  EXPECT_EQ(app.GetLearnWrongAnswers(), 1);
  EXPECT_EQ(app.GetQuestionsCounter(), 0) << "a lesson question stays until it is answered right";
  EXPECT_EQ(app.GetAnswersList().back(),
            (::Answer{"7 x 8 = " + std::to_string(app.GetAvailableAnswers()[wrong]), false}));
  EXPECT_EQ(app.GetLearnAnswer(), "7 x 8 = 56") << "a wrong choice leaves the last right answer";
}

TEST_F(QuestionFixture, SecondPressChangesNothing) {
  Ask(Mode::MULTIPLICATION, 7, 8, 2);
  EXPECT_FALSE(app.CheckAnswer(WrongIndex(56), false, false));
  EXPECT_TRUE(app.CheckAnswer(IndexOf(56), false, false));
  EXPECT_EQ(app.GetLearnAnswer(), "7 x 8 = 56") << "shown even without points";
  EXPECT_TRUE(app.GetAnswersList().empty());
  EXPECT_EQ(app.GetCorrectAnswers() + app.GetLearnWrongAnswers() + app.GetQuestionsCounter(), 0);
  EXPECT_EQ(Cell(), 2);
}

TEST_F(QuestionFixture, DivisionIsAskedAsProductBySecondFactor) {
  Ask(Mode::DIVISION, 7, 8, 1);
  // The pair 7 and 8 is asked as 56 : 8, so the right answer is the first factor, not the product.
  EXPECT_TRUE(app.CheckAnswer(IndexOf(7), true, true));
  EXPECT_EQ(app.GetAnswersList().back(), (::Answer{"56 : 8 = 7", true}));
  EXPECT_EQ(Cell(), 2);
  EXPECT_EQ(app.GetCurrentUserProfile().multiplicationSeries->operator()(7, 8), 0);

  // The question stays current after a right answer, so 6 is judged against 7 and takes the level
  // from 2 back to 1. Unlike a wrong choice among the offered answers, a wrong written one
  // replaces the learn text.
  EXPECT_FALSE(app.CheckLearnWrittenAnswer(6));
  EXPECT_EQ(app.GetLearnAnswer(), "56 : 8 = 6");
  EXPECT_EQ(Cell(), 1);
}

TEST_F(QuestionFixture, TestAnswersCountOnceAndLeaveTheLevels) {
  Ask(Mode::MULTIPLICATION, 7, 8, 2);
  app.CheckTestAnswer(IndexOf(56));
  app.CheckTestAnswer(WrongIndex(56));
  app.CheckTestWrittenAnswer(56);
  app.CheckTestWrittenAnswer(54);
  app.CheckTestWrittenAnswer(-1);  // the time ran out
  // In a test wrong answers count as questions too: 56 chosen and 56 written are right, the wrong
  // choice, 54 and -1 are not, so 2 + 3 = 5.
  EXPECT_EQ(app.GetQuestionsCounter(), 5);
  EXPECT_EQ(app.GetCorrectAnswers(), 2);
  EXPECT_EQ(app.GetLearnWrongAnswers(), 3);
  EXPECT_EQ(Cell(), 2);
  EXPECT_EQ(app.GetCurrentSeriesSum(), 2);
  const std::vector<::Answer>& list = app.GetAnswersList();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[2], (::Answer{"7 x 8 = 56", true}));
  EXPECT_EQ(list[3], (::Answer{"7 x 8 = 54", false}));
  EXPECT_EQ(list[4], (::Answer{"7 x 8 = ?", false}));
  EXPECT_EQ(app.GetLearnAnswer(), "7 x 8 = 56") << "set by the chosen right answer only";
}

TEST_F(QuestionFixture, WrittenLessonAnswers) {
  Ask(Mode::MULTIPLICATION, 7, 8, 2);
  // In a lesson -1 is no answer at all: it is neither listed nor counted and the level stays,
  // whereas a test counts it as wrong.
  EXPECT_FALSE(app.CheckLearnWrittenAnswer(-1));
  EXPECT_TRUE(app.GetAnswersList().empty());
  EXPECT_EQ(app.GetLearnWrongAnswers(), 0);
  EXPECT_EQ(Cell(), 2);

  EXPECT_FALSE(app.CheckLearnWrittenAnswer(54));
  EXPECT_EQ(app.GetLearnAnswer(), "7 x 8 = 54");
  EXPECT_EQ(Cell(), 1);
  EXPECT_TRUE(app.CheckLearnWrittenAnswer(56));
  EXPECT_EQ(Cell(), 2);
  EXPECT_EQ(app.GetQuestionsCounter(), 1);
  EXPECT_EQ(app.GetAnswersList(), (std::vector<::Answer>{{"7 x 8 = 54", false}, {"7 x 8 = 56", true}}));
}

TEST_F(QuestionFixture, AnIndexOutsideTheOfferedAnswersIsRefused) {
  Ask(Mode::MULTIPLICATION, 7, 8, 2);
  engine::LogCapture cap;
  for (int32_t index : {-1, 4, 1000}) {
    EXPECT_FALSE(app.CheckAnswer(index, true, true));
    app.CheckTestAnswer(index);
  }
  EXPECT_TRUE(app.GetAnswersList().empty());
  EXPECT_EQ(app.GetQuestionsCounter() + app.GetLearnWrongAnswers(), 0);
  EXPECT_EQ(Cell(), 2);
  EXPECT_TRUE(cap.Contains("No offered answer at position 4"));
}

TEST_F(QuestionFixture, StarsOfATest) {
  // Out of ten answers each right one is worth half a star: 9 right make 4.5, so 4 full and 1
  // half, and 1 right makes only the half.
  const struct {
    int right;
    float full, half;
  } cases[] = {{10, 5, 0}, {9, 4, 1}, {8, 4, 0}, {5, 2, 1}, {1, 0, 1}, {0, 0, 0}};
  for (const auto& c : cases) {
    Ask(Mode::MULTIPLICATION, 7, 8);
    // No new question is taken between these answers, so 56 stays right throughout and -1 counts
    // as wrong, which gives ten counted answers.
    for (int n = 0; n < 10; ++n) app.CheckTestWrittenAnswer(n < c.right ? 56 : -1);
    float full = -1, half = -1;
    app.GetStarsQuantity(full, half);
    EXPECT_EQ(full, c.full) << c.right << " right";
    EXPECT_EQ(half, c.half) << c.right << " right";
  }
  // Before five answers nothing can be scored.
  Ask(Mode::MULTIPLICATION, 7, 8);
  app.CheckTestWrittenAnswer(56);
  float full = -1, half = -1;
  app.GetStarsQuantity(full, half);
  EXPECT_EQ(full, 0);
  EXPECT_EQ(half, 0);
}

TEST(Progress, MeanLevelInWholePercent) {
  const struct {
    Ranges ranges;  // allowed questions
    int level;      // level of every one of them
    // A negative value changes only the first question: -1 at level 3 gives 2 + 9 x 3 = 29.
    int raised;     // how many of them are one level higher
    double percent;
  } cases[] = {
      {{1, 10, 1, 10}, 5, 0, 100},
      {{1, 10, 1, 10}, 0, 0, 0},
      {{1, 10, 1, 1}, 3, -1, 57.99999999999999},  // level sum 29 over 10 questions: 0.58 is not exact
      {{1, 8, 1, 1}, 0, 1, 2},                    // 2.5 rounds to the even 2
      {{1, 8, 1, 1}, 0, 5, 12},                   // 12.5 rounds to the even 12
      {{1, 8, 1, 1}, 0, 3, 8},                    // 7.500000000000001 rounds up
  };
  for (const auto& c : cases) {
    // The percentage is the level sum over the highest possible sum, 5 for each question: with
    // eight questions a sum of 5 gives 5 / 40, which is 12.5 % before rounding.
    User u = PracticeProfile(Mode::MULTIPLICATION, c.ranges);
    int n = 0;
    for (int a = c.ranges.aMin; a <= c.ranges.aMax; ++a)
      for (int b = c.ranges.bMin; b <= c.ranges.bMax; ++b, ++n)
        (*u.multiplicationSeries)(a, b) = c.level + (c.raised < 0 ? (n == 0 ? c.raised : 0) : (n < c.raised ? 1 : 0));
    App app;
    UseProfile(app, u);
    // The exact comparison matters: 58 would reach a written answer threshold of 58, while
    // 57.99999999999999 stays below it.
    EXPECT_EQ(app.GetProgress(), c.percent) << "level sum " << app.GetCurrentSeriesSum();
  }
  App none;
  UseProfile(none, PracticeProfile(Mode::DIVISION, {1, 10, 0, 0}));
  EXPECT_EQ(none.GetProgress(), 0);
}

TEST(Progress, CheckProgressComparesWithTheWrittenAnswerThreshold) {
  User u = PracticeProfile(Mode::MULTIPLICATION, {1, 10, 1, 1});
  for (int a = 1; a <= 10; ++a) (*u.multiplicationSeries)(a, 1) = a == 1 ? 2 : 3;  // sum 29: 57.99999999999999
  const struct {
    int32_t threshold;
    bool written;
  } cases[] = {{58, false}, {57, true}, {0, true}, {100, false}};
  for (const auto& c : cases) {
    u.learnWrittenAnswer = c.threshold;
    App app;
    UseProfile(app, u);
    app.CheckProgress();
    EXPECT_EQ(app.GetLearnWrittenAnswer(), c.written) << c.threshold;
  }
  User empty = PracticeProfile(Mode::DIVISION, {1, 10, 0, 0});
  empty.learnWrittenAnswer = 0;
  App app;
  UseProfile(app, empty);
  app.CheckProgress();
  EXPECT_TRUE(app.GetLearnWrittenAnswer()) << "a threshold of 0 is always reached";
}

TEST(Progress, ProgressStars) {
  App app;
  // One star for each full ten percent, rounded down: 99 gives 9 and 9 gives 0.
  const std::pair<int32_t, int32_t> cases[] = {{57, 5}, {100, 10}, {0, 0}, {9, 0}, {20, 2}, {99, 9}};
  for (auto [percent, stars] : cases) EXPECT_EQ(app.GetProgressStars(percent), stars) << percent;
}

TEST(Progress, CurrentSeriesTypeFollowsTheMode) {
  App app;
  UseProfile(app, PracticeProfile(Mode::DIVISION, {1, 2, 1, 2}));
  User& u = app.GetCurrentUserProfile();
  // Addresses are compared, so the method has to return the profile's own matrix; a copy with
  // equal levels would fail.
  EXPECT_EQ(&app.GetCurrentSeriesType(), &*u.divisionSeries);
  u.mode = 1;
  EXPECT_EQ(&app.GetCurrentSeriesType(), &*u.multiplicationSeries);
  // A mode number that is neither multiplication nor division gives an empty matrix, not one of
  // the two series.
  u.mode = 2;
  EXPECT_EQ(app.GetCurrentSeriesType().rows(), 0);
  u.mode = 1;
  u.multiplicationSeries.reset();
  EXPECT_EQ(app.GetCurrentSeriesType().rows(), 0);
}

// Every step of a series level, the edges included, for both ways of answering in both modes: a
// level capped below 5 would keep progress from passing 80 %, one that cannot reach 0 would keep a
// forgotten question from coming first again.
TEST_F(QuestionFixture, EachLevelStepUpAndDown) {
  for (Mode mode : {Mode::MULTIPLICATION, Mode::DIVISION}) {
    const int32_t right = mode == Mode::MULTIPLICATION ? 56 : 7;
    for (bool written : {false, true}) {
      for (int32_t level = 0; level <= 5; ++level) {
        SCOPED_TRACE(std::string(mode == Mode::MULTIPLICATION ? "multiplication" : "division") +
                     (written ? ", written" : ", offered") + ", level " + std::to_string(level));
        // Asked afresh for each direction, because the right answer above has already moved the
        // level: from 2 the checks expect 3, then 1.
        Ask(mode, 7, 8, level);
        EXPECT_TRUE(written ? app.CheckLearnWrittenAnswer(right) : app.CheckAnswer(IndexOf(right), true, true));
        EXPECT_EQ(Cell(), std::min(level + 1, 5));
        EXPECT_EQ(app.GetCurrentSeriesSum(), std::min(level + 1, 5));

        Ask(mode, 7, 8, level);
        EXPECT_FALSE(written ? app.CheckLearnWrittenAnswer(right + 1) : app.CheckAnswer(WrongIndex(right), true, true));
        EXPECT_EQ(Cell(), std::max(level - 1, 0));
        EXPECT_EQ(app.GetCurrentSeriesSum(), std::max(level - 1, 0));
      }
    }
  }
}
