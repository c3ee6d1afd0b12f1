/*
 * Checks the pages that follow practice: the test results with their stars, the lesson results
 * with their progress bar, and the answers list that both can open. The fixtures first put the
 * controller into the wanted state, by answering questions on it directly or by writing levels
 * into it, and then show the page and read the fields of its components. That order matters,
 * because the page takes its numbers from what the controller holds when it is shown.
 */
#include <gtest/gtest.h>

#include "tests/ui/practice/practice_fixture.h"

using engine::Object;

namespace {

class SummariesTest : public PracticeTest {
 protected:
  // A finished test of ten questions, the first `right` of them answered right.
  void FinishTest(int right) {
    // Works on the controller alone while the test page stays closed. A failed ASSERT in here
    // leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(StartPractice(PracticeProfile(Mode::MULTIPLICATION, {2, 9, 2, 9}), false));
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(app->CreateQuestion(false));
      // No product of two factors from 2 to 9 is -1, so it counts as a wrong answer, and its row
      // in the list ends in a question mark.
      app->CheckTestWrittenAnswer(i < right ? app->GetProduct() : -1);
    }
  }
  std::vector<engine::PicturePtr> Stars() {
    std::vector<engine::PicturePtr> out;
    for (auto& s : testSummary->starsHolder) out.push_back(s->sprite);
    return out;
  }
  // The rows (not separators) of the answers list, in order.
  std::vector<Object*> Rows() {
    std::vector<Object*> out;
    for (Object* c : answersList->answersHolder->children()) {
      // A child marked for destruction can still hang under the holder, so it must not be taken
      // for a row.
      if (!c->isDestroying() && c->name() != "Separator") out.push_back(c);
    }
    return out;
  }
  // Counts rows and separators together, again without children being destroyed. Ten rows give 10
  // + 9 = 19, and an empty list gives 0.
  size_t Live() {
    size_t n = 0;
    for (Object* c : answersList->answersHolder->children()) n += !c->isDestroying();
    return n;
  }
};

// Ten questions share five stars, so each right answer is worth half a star: 7 right make three
// full stars, a half one and an empty one.
TEST_F(SummariesTest, TestStarsInHalfSteps) {
  const auto F = fullStar, H = halfStar, E = emptyStar;
  struct Case {
    int right;
    std::vector<engine::PicturePtr> stars;
  } cases[] = {
      {10, {F, F, F, F, F}},
      {9, {F, F, F, F, H}},
      {7, {F, F, F, H, E}},
      {0, {E, E, E, E, E}},
  };
  for (const Case& c : cases) {
    FinishTest(c.right);
    Show("TEST WYNIK");
    EXPECT_EQ(Stars(), c.stars) << c.right << " right";
    EXPECT_EQ(testSummary->correctAnswers->text, std::to_string(c.right));
    EXPECT_EQ(testSummary->wrongAnswers->text, std::to_string(10 - c.right));
    // Leaves the results, so that the next round opens them afresh with its own score.
    Show("START");
  }
}

TEST_F(SummariesTest, TestSummaryWaysOn) {
  FinishTest(5);
  Show("TEST WYNIK");
  testSummary->AnswersList();
  Settle();
  EXPECT_EQ(ShownName(), "TEST LISTA ODPOWIEDZI");
  EXPECT_EQ(answersList->textTranslation->key(), "^testAnswersList");
  answersList->ReturnBtn();
  Settle();
  EXPECT_EQ(ShownName(), "TEST WYNIK");
  testSummary->RepateTest();
  Settle();
  EXPECT_EQ(ShownName(), "TEST START");
  Show("TEST WYNIK");
  // The press reaches the page in the frames run after this call. From the results the back key
  // leads to the main menu, although the page shown before was another one.
  TapNextFrame(engine::KeyCode::Escape);
  Frame(2);
  Settle();
  EXPECT_EQ(ShownName(), "START");
}

TEST_F(SummariesTest, TestListHasTenRowsWithSeparatorsAndDoesNotScroll) {
  FinishTest(6);
  Show("TEST WYNIK");
  testSummary->AnswersList();
  Settle();
  std::vector<Object*> rows = Rows();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(Live(), 19u);  // a line between two rows, none after the last
  EXPECT_EQ(rows[9]->GetComponentInChildren<engine::Text>()->text.value().back(), '?');  // timed out
  // A still list needs all three: no vertical movement, a hidden bar, and no bar attached to the
  // scroll rect. The twelve-row test below expects the opposite of each.
  EXPECT_FALSE(answersList->answersList->vertical);
  EXPECT_FALSE(answersList->scrollbar->gameObject().activeSelf());
  EXPECT_FALSE(answersList->answersList->verticalScrollbar);
  // Shown twice: one set of rows.
  answersList->ReturnBtn();
  Settle();
  testSummary->AnswersList();
  Settle();
  EXPECT_EQ(Live(), 19u);
}

TEST_F(SummariesTest, LessonWithWrongTapsListsMoreThanTenRowsAndScrolls) {
  ASSERT_TRUE(StartPractice(PracticeProfile(Mode::MULTIPLICATION, {7, 7, 8, 8})));
  Show("NAUKA");
  // A wrong tap in a lesson is recorded but leaves the question open. Two different wrong buttons
  // therefore add two rows to the ten right answers, which makes 12.
  Tap(WrongIndex(0));
  Tap(WrongIndex(1));
  for (int i = 0; i < 10; ++i) AnswerLessonRight();
  ASSERT_EQ(ShownName(), "NAUKA WYNIK");
  // Lets the progress bar fill, after which the summary has revealed its content, before the page
  // is left.
  Seconds(1.5f);
  summary->AnswersList();
  Settle();
  EXPECT_EQ(answersList->textTranslation->key(), "^learnAnswersList");
  std::vector<Object*> rows = Rows();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0]->name(), "Answer 1");
  EXPECT_TRUE(answersList->answersList->vertical);
  EXPECT_TRUE(answersList->scrollbar->gameObject().activeSelf());
  EXPECT_EQ(answersList->answersList->verticalScrollbar.get(), answersList->scrollbar.get());
  answersList->BackBtn();
  Settle();
  EXPECT_EQ(ShownName(), "NAUKA WYNIK");
  // Back from the list: the content stays shown while the bar fills again, no new gain message.
  EXPECT_TRUE(summary->pageContent[0]->activeSelf());
}

TEST_F(SummariesTest, EmptyAnswersListIsEmptyAndStill) {
  ASSERT_TRUE(StartPractice(PracticeProfile(Mode::MULTIPLICATION, {7, 7, 8, 8}), false));
  // The list is opened directly here, not through a summary's AnswersList, so the test sets the
  // shared title key itself.
  TestAnswersList::pageTitle = "^testAnswersList";
  Show("TEST LISTA ODPOWIEDZI");
  EXPECT_EQ(Live(), 0u);
  EXPECT_FALSE(answersList->answersList->vertical);
}

// Each level counts for 20 percent, up to 100: with all four operations at level 2 the page shows
// 40%, and at level 9 still 100%.
class LearnSummaryTest : public PracticeTest {
 protected:
  // Shows the summary after a lesson whose questions all sit at `level`, the menu having shown `before`.
  void ShowAfter(int level, double before) {
    ASSERT_TRUE(StartPractice(PracticeProfile(Mode::MULTIPLICATION, {2, 3, 2, 3})));
    // The levels the lesson ended with (a level above 5 comes from an older save).
    for (int a = 2; a <= 3; ++a)
      for (int b = 2; b <= 3; ++b) app->GetCurrentSeriesType()(a, b) = level;
    // The filter runs again because the levels changed after the lesson was started.
    app->FilterAvailabeOperations();
    app->SetPreviousPercent(before);
    Show("NAUKA WYNIK");
  }
  bool ContentShown() { return summary->pageContent[0]->activeSelf(); }
};

TEST_F(LearnSummaryTest, ZeroProgressStillRevealsTheContent) {
  ShowAfter(0, 0);
  EXPECT_EQ(summary->percentText->text, "0%");
  Frame(3);
  EXPECT_TRUE(ContentShown());
  EXPECT_FALSE(summary->message->activeSelf());  // 0 is no gain over 0
}

TEST_F(LearnSummaryTest, GainShownOnlyWhenTheProgressRose) {
  ShowAfter(2, 20);
  EXPECT_EQ(summary->percentText->text, "40%");
  EXPECT_FALSE(ContentShown());  // hidden while the bar fills
  Seconds(0.6f);
  EXPECT_TRUE(ContentShown());
  EXPECT_NEAR(summary->sliderDetails->fillAmount, 0.4f, 1e-4);
  EXPECT_TRUE(summary->message->activeSelf());
  EXPECT_EQ(summary->messageProgress->text, "+20%");
  // The page leaves no listener on the bar once the fill has ended; one left behind would be
  // called again by a later fill.
  EXPECT_EQ(summary->animateProgress->OnFillEnd.Count(), 0u);
}

TEST_F(LearnSummaryTest, NoGainMessageWhenTheProgressDidNotRise) {
  // 40 equals the new percentage and 60 lies above it, so both sides of "not risen" are covered.
  for (double before : {40.0, 60.0}) {
    ShowAfter(2, before);
    Seconds(0.6f);
    EXPECT_TRUE(ContentShown());
    EXPECT_FALSE(summary->message->activeSelf()) << before;
    Show("START");
  }
}

// Level 3 gives 60%, which replaces the 20 set before, so the next gain is measured from what the
// player has just seen. The repeat goes straight to a new lesson with its counter and answers
// cleared.
TEST_F(LearnSummaryTest, RepeatTakesTheShownPercentageAsThePreviousOne) {
  ShowAfter(3, 20);
  Seconds(0.7f);
  summary->RepateTest();
  Settle();
  EXPECT_EQ(ShownName(), "NAUKA");
  EXPECT_DOUBLE_EQ(app->GetPreviousPercent(), 60);
  EXPECT_EQ(app->GetQuestionsCounter(), 0);
  EXPECT_EQ(app->GetAnswersList().size(), 0u);
}

TEST_F(LearnSummaryTest, LevelsAboveFiveNeverShowMoreThanAHundredPercent) {
  ShowAfter(9, 0);
  EXPECT_EQ(summary->percentText->text, "100%");
}

TEST_F(LearnSummaryTest, BackGoesToTheMainMenu) {
  ShowAfter(1, 0);
  // Set by hand, so that the check at the end can tell that leaving the page clears it.
  summary->hasReturned = true;
  TapNextFrame(engine::KeyCode::Escape);
  Frame(2);
  Settle();
  EXPECT_EQ(ShownName(), "START");
  EXPECT_FALSE(summary->hasReturned);
}

}  // namespace
