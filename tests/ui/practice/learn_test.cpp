/*
 * Drives the lesson page through its course: showing a question, taking tapped or typed answers,
 * moving on, and ending at the summary or the main menu. A test prepares a profile, starts
 * practice with it and then shows NAUKA, in that order, because the page displays the question the
 * app already holds. Answers are checked on both sides: the app's counters, answer list and level
 * for the pair of factors, and the page's texts, stars and cubes. Moving to the next question
 * replaces the page with a copy, so a Learn pointer taken earlier has to be fetched again.
 */
#include <gtest/gtest.h>

#include "storage/save_manager.h"
#include "core/user_format.h"
#include "tests/ui/practice/practice_fixture.h"

using engine::Object;

namespace {

class LearnTest : public PracticeTest {
 protected:
  // A lesson of the single question a x b (each of the ten questions is the same one).
  Learn* StartSingle(int a, int b, Mode mode = Mode::MULTIPLICATION, bool cubes = true) {
    // The ranges run from first minimum to second maximum, so closing both to one value fixes the
    // question: {7, 7, 8, 8} can only give 7 x 8.
    User u = PracticeProfile(mode, {a, a, b, b});
    u.showCubes = cubes;
    EXPECT_TRUE(StartPractice(u));
    Show("NAUKA");
    return ShownAs<Learn>();
  }
  int Level(int a, int b) { return app->GetCurrentSeriesType().Get(a, b); }
  size_t Dice(Learn* l) {
    size_t n = 0;
    // A cube marked for destruction can still be listed as a child, so it is left out to count
    // only what the current question shows.
    for (Object* c : l->cubesHolder->children()) n += c->activeSelf() && !c->isDestroying();
    return n;
  }
};

TEST_F(LearnTest, CubesShowFirstFactorGroupsOrTheTitle) {
  struct Case {
    int a, b;
    bool cubes;
    size_t groups;
    bool title;
  } cases[] = {
      {3, 4, true, 3, false},                             // three groups of four cubes
      {10, 10, true, 10, false}, {11, 2, true, 0, true},  // a factor above 10: the title
      {2, 11, true, 0, true},    {3, 4, false, 0, true},  // cubes off in the profile: the title
  };
  for (const Case& c : cases) {
    Learn* l = StartSingle(c.a, c.b, Mode::MULTIPLICATION, c.cubes);
    ASSERT_TRUE(l);
    EXPECT_EQ(Dice(l), c.groups) << c.a << " x " << c.b;
    EXPECT_EQ(l->appTitleTransform->activeSelf(), c.title) << c.a << " x " << c.b;
    for (Object* d : l->cubesHolder->children()) {
      if (d->isDestroying()) continue;
      // One picture stands for a whole group of b, stored from 1 upwards: 3 x 4 shows
      // cubePictures[3] three times. The index is valid because cubes appear only for factors up
      // to 10; for 2 x 11 no cube reaches this line.
      EXPECT_EQ(d->GetComponent<engine::Image>()->sprite, cubePictures[static_cast<size_t>(c.b - 1)]);
    }
    // Leaving the page lets the next case open it afresh with its own profile.
    Show("START");
  }
}

TEST_F(LearnTest, SecondFactorZeroShowsNeitherCubesNorTitle) {
  // The product is 4 x 0 = 0, so the range must start at 0; a range starting higher would leave no
  // question to ask.
  User u = WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {4, 4, 0, 0}), 0, 100);
  ASSERT_TRUE(StartPractice(u));
  Show("NAUKA");
  Learn* l = ShownAs<Learn>();
  EXPECT_EQ(Dice(l), 0u);
  EXPECT_FALSE(l->appTitleTransform->activeSelf());
}

TEST_F(LearnTest, CopiedPageKeepsOnlyTheNewQuestionsCubes) {
  User u = PracticeProfile(Mode::MULTIPLICATION, {2, 3, 2, 3});
  ASSERT_TRUE(StartPractice(u));
  Show("NAUKA");
  AnswerLessonRight();
  Learn* l = ShownAs<Learn>();
  ASSERT_TRUE(l);
  // Cubes carried over by the copy would add to the new ones: after 2 x 3, a question 3 x 2 would
  // count 2 + 3 = 5 instead of 3.
  EXPECT_EQ(Dice(l), static_cast<size_t>(app->GetFirstFactor()));
  EXPECT_EQ(l->questionCounter->text, "2 / 10");
}

TEST_F(LearnTest, WrongTapsCountOncePerButtonAndTheRightOneStillRaisesTheSeries) {
  Learn* l = StartSingle(7, 8);
  // Level 3 leaves room to move both ways: two different wrong answers lower it to 1, then the
  // right one raises it to 2.
  app->GetCurrentSeriesType()(7, 8) = 3;
  const int wrong1 = WrongIndex(0), wrong2 = WrongIndex(1), wrong3 = WrongIndex(2), right = RightIndex();
  // All three wrong buttons must exist, because the third is kept untouched until after the right
  // answer.
  ASSERT_GE(wrong3, 0);

  Tap(wrong1);
  Tap(wrong1);  // the same button again: shown, not counted
  EXPECT_EQ(app->GetLearnWrongAnswers(), 1);
  EXPECT_EQ(Level(7, 8), 2);
  EXPECT_EQ(app->GetAnswersList().size(), 1u);
  Tap(wrong2);
  EXPECT_EQ(app->GetLearnWrongAnswers(), 2);
  EXPECT_EQ(Level(7, 8), 1);
  Tap(right);
  EXPECT_EQ(app->GetCorrectAnswers(), 1);
  EXPECT_EQ(Level(7, 8), 2);
  EXPECT_TRUE(l->wasAnswered);
  // After the right answer no tap counts: the right button again, a wrong one never tapped, a wrong
  // one tapped before.
  for (int again : {right, wrong3, wrong1}) {
    Tap(again);
    EXPECT_EQ(app->GetLearnWrongAnswers(), 2) << again;
    EXPECT_EQ(app->GetCorrectAnswers(), 1) << again;
    EXPECT_EQ(app->GetQuestionsCounter(), 1) << again;
    // Two counted wrong answers and the right one; the repeated tap on the first button added no
    // entry.
    EXPECT_EQ(app->GetAnswersList().size(), 3u) << again;
    EXPECT_EQ(Level(7, 8), 2) << again;
  }
}

TEST_F(LearnTest, RightAnswerShowsTheEquationAndStarsThenTheNextQuestionInPlace) {
  Learn* l = StartSingle(7, 8);
  app->GetCurrentSeriesType()(7, 8) = 2;
  // The page drew its stars before the level was set to 2, so they are refreshed by hand.
  l->UpdateStars();
  EXPECT_EQ(l->questionCounter->text, "1 / 10");
  EXPECT_EQ(l->sessionNumber->text, std::to_string(app->GetSession()));
  // operationText is static rather than held by each page, so op stands for this question only and
  // the copy's operation is read through Learn again at the end.
  Operation* op = Learn::operationText.get();
  ASSERT_TRUE(op);
  EXPECT_EQ(op->firstText->text, "7 x 8 = ");

  Tap(RightIndex());
  // Just past the end of the clip, so all its events have run, yet still within the delay before
  // the next question.
  Seconds(kCorrectClip + 0.05f);
  EXPECT_EQ(op->firstText->text, "7 x 8 = 56");
  EXPECT_FALSE(op->questionMark->activeSelf());
  // Stars count from 0, so level 3 fills indices 0 to 2 and leaves index 3 empty.
  EXPECT_EQ(l->stars[2]->sprite, fullStar);  // raised to 3
  EXPECT_EQ(l->stars[3]->sprite, emptyStar);
  EXPECT_EQ(ShownAs<Learn>(), l);  // the half-second wait
  Seconds(Learn::kNextQuestionDelay);
  Settle();
  Learn* next = ShownAs<Learn>();
  ASSERT_TRUE(next);
  EXPECT_NE(next, l);
  EXPECT_EQ(ShownName(), "NAUKA");
  EXPECT_EQ(next->questionCounter->text, "2 / 10");
  EXPECT_FALSE(next->wasAnswered);
  // Feedback of the previous question does not carry over to the copy.
  EXPECT_EQ(next->operationHolder->childCount(), 1u);
  EXPECT_EQ(Learn::operationText->firstText->text, "7 x 8 = ");
}

TEST_F(LearnTest, TenthRightAnswerSavesIncreasesTheSessionAndGoesToTheSummary) {
  StartSingle(2, 3);
  const int session = app->GetSession();
  for (int i = 0; i < 9; ++i) {
    AnswerLessonRight();
    ASSERT_EQ(ShownName(), "NAUKA") << i;
  }
  EXPECT_EQ(app->GetSession(), session);
  AnswerLessonRight();
  EXPECT_EQ(ShownName(), "NAUKA WYNIK");
  EXPECT_EQ(app->GetSession(), session + 1);
  // The save may still be running when the summary appears, so the file is read only after waiting
  // for it.
  app->WaitForPendingSaves();
  SaveManager<User> store(engine::Application::persistentDataPath() + "/UsersSave");
  bool ok = false;
  User saved = store.Load("DefaultUser", ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(saved.multiplicationSeries->Get(2, 3), 5);  // ten right answers, capped at 5
  EXPECT_EQ(saved.multiplicationSession, session + 1);
}

TEST_F(LearnTest, LevelAboveFiveFromAnOldSaveShowsFiveStars) {
  Learn* l = StartSingle(4, 4);
  // The level is written straight into the table, past the cap that answers obey. The page has
  // five star images, so 9 has to be cut to 5 before it can fill them.
  app->GetCurrentSeriesType()(4, 4) = 9;
  l->updateStarsWrong();
  for (auto& s : l->stars) EXPECT_EQ(s->sprite, fullStar);
  EXPECT_EQ(Learn::SeriesCount(), 5);
}

TEST_F(LearnTest, WrittenAnswersRejectResetAndCountOnce) {
  User u = PracticeProfile(Mode::MULTIPLICATION, {7, 7, 8, 8});
  u.learnWrittenAnswer = 0;  // past the threshold at once
  ASSERT_TRUE(StartPractice(u));
  Show("NAUKA");
  Learn* l = ShownAs<Learn>();
  ASSERT_TRUE(app->GetLearnWrittenAnswer());
  EXPECT_FALSE(l->predefinedAnswers->activeSelf());
  EXPECT_TRUE(l->keyboard->gameObject().activeSelf());
  // A typed question keeps its operation in _instantiatedOperation, not in the static
  // operationText used for the answer buttons.
  WrittenOperation* op = l->_instantiatedOperation.get();
  ASSERT_TRUE(op);
  EXPECT_EQ(op->operationText->text, "7 x 8 = ");
  Keyboard& keys = *l->keyboard;

  keys.OnAccept();  // nothing typed: nothing happens
  EXPECT_EQ(app->GetAnswersList().size(), 0u);
  Type(keys, 54);
  EXPECT_EQ(op->answerText->text, "54");
  keys.OnAccept();
  EXPECT_EQ(app->GetLearnWrongAnswers(), 1);
  keys.OnNumberClicked(5);  // the first key after a rejection starts a new answer
  EXPECT_EQ(op->answerText->text, "5");
  keys.OnNumberClicked(4);
  keys.OnAccept();  // the same rejected number: shown wrong, not sent again
  EXPECT_EQ(app->GetLearnWrongAnswers(), 1);
  EXPECT_EQ(app->GetAnswersList().size(), 1u);
  keys.OnBackspace();  // a backspace after a rejection clears the whole entry
  EXPECT_EQ(op->answerText->text, "");
  // An empty entry yields -1, which no typed digits can give, whereas 0 could be typed.
  EXPECT_EQ(op->GetAnswer(), -1);
  Type(keys, 56);
  keys.OnAccept();
  EXPECT_EQ(app->GetCorrectAnswers(), 1);
  EXPECT_FALSE(keys.numberClicked);  // the keypad is dead for this question
  Seconds(kCorrectClip + 0.05f);
  EXPECT_EQ(op->operationText->text, "7 x 8 = 56");
  // The equation now contains the result, so the box with the typed digits is hidden.
  EXPECT_FALSE(op->answerInput->activeSelf());
}

TEST_F(LearnTest, WrittenDigitsAreLimitedByMode) {
  struct Case {
    Mode mode;
    int a, b;
    std::string shown;
  } cases[] = {{Mode::MULTIPLICATION, 7, 8, "12345"}, {Mode::DIVISION, 7, 8, "123"}};
  for (const Case& c : cases) {
    User u = PracticeProfile(c.mode, {c.a, c.a, c.b, c.b});
    u.learnWrittenAnswer = 0;
    ASSERT_TRUE(StartPractice(u));
    Show("NAUKA");
    Learn* l = ShownAs<Learn>();
    // Six digits exceed both limits, and the surplus is dropped from the end: multiplication keeps
    // 12345, division keeps 123.
    for (int d = 1; d <= 6; ++d) l->keyboard->OnNumberClicked(d);
    EXPECT_EQ(l->_instantiatedOperation->answerText->text, c.shown);
    EXPECT_EQ(l->_instantiatedOperation->writtenOperationLayout->minWidth, c.mode == Mode::MULTIPLICATION ? 400 : 275);
    Show("START");
  }
}

TEST_F(LearnTest, DivisionAsksTheProductBySecondFactor) {
  StartSingle(7, 8, Mode::DIVISION);
  // The factors still define the question: 7 x 8 = 56 is divided by the second factor, so the
  // expected answer is the first, 7.
  EXPECT_EQ(Learn::operationText->firstText->text, "56 : 8 = ");
}

TEST_F(LearnTest, SettingsWithoutQuestionsShowTheNoticeAndAWayBack) {
  // Factors 2 and 3 give the products 4, 6 and 9, none of which lies between 7 and 8.
  // StartPractice reports this with false, and the page must still open.
  User u = WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {2, 3, 2, 3}), 7, 8);
  EXPECT_FALSE(StartPractice(u));
  Show("NAUKA");
  Learn* l = ShownAs<Learn>();
  EXPECT_TRUE(l->noQuestionsNotice->activeSelf());
  EXPECT_FALSE(l->predefinedAnswers->activeSelf());
  EXPECT_FALSE(l->keyboard->gameObject().activeSelf());
  l->ReturnBtn();
  Settle();
  EXPECT_EQ(ShownName(), "START");
}

TEST_F(LearnTest, NarrowProductRangeShowsOneButtonPerOfferedAnswer) {
  // 25 is the only product allowed, so there are no wrong answers to offer and button 0 is the
  // right one.
  User u = WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {5, 5, 5, 5}), 25, 25);
  ASSERT_TRUE(StartPractice(u));
  Show("NAUKA");
  Learn* l = ShownAs<Learn>();
  ASSERT_EQ(app->GetAvailableAnswers().size(), 1u);
  EXPECT_TRUE(l->availabeAnswers[0].availableAnswer->gameObject().activeSelf());
  for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(l->availabeAnswers[i].availableAnswer->gameObject().activeSelf());
  l->Answer(3);  // a position past the offered answers is ignored
  EXPECT_EQ(app->GetAnswersList().size(), 0u);
  Tap(0);
  EXPECT_EQ(app->GetCorrectAnswers(), 1);
}

TEST_F(LearnTest, BackKeyLeavesForTheMainMenuWithoutSaving) {
  StartSingle(2, 3);
  // The right answer sets the clip and the move to the next question going, so Escape arrives
  // while both are still to come.
  Tap(RightIndex());
  TapNextFrame(engine::KeyCode::Escape);
  Frame(2);
  Settle();
  EXPECT_EQ(ShownName(), "START");
  Seconds(1);  // the pending next question does not come back
  EXPECT_EQ(ShownName(), "START");
}

TEST_F(LearnTest, PressFeedbackSinksAndRaisesTheButton) {
  Learn* l = StartSingle(2, 3);
  Object* b = &l->availabeAnswers[0].availableAnswer->gameObject();
  auto* rt = b->GetComponent<engine::RectTransform>();
  const float y = rt->position().y;
  // The button sinks by 15, the length of its shadow, while the shadow shrinks to nothing. The
  // release has to restore both.
  l->Clicked(rt);
  EXPECT_FLOAT_EQ(rt->position().y, y - 15);
  EXPECT_EQ(b->GetComponent<engine::Shadow>()->effectDistance, engine::Vector2(0, 0));
  l->Relesed(rt);
  EXPECT_FLOAT_EQ(rt->position().y, y);
  EXPECT_EQ(b->GetComponent<engine::Shadow>()->effectDistance, engine::Vector2(0, -15));
}

}  // namespace
