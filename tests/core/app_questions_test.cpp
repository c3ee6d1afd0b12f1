/*
 * Checks which questions App allows for a profile, how it takes them from its pool and which
 * answers it offers. Control runs in one order: UseProfile hands over the settings, StartLearn or
 * StartTest fills the pool, CreateQuestion takes the next question, and CreateAnswers builds the
 * offered list around it. Tables of profiles cover the limits, such as empty ranges and damaged
 * bounds. Where chance plays a part, tests run over many seeds and collect the results, so they
 * can state both what may turn up and what has to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/app.h"
#include "engine/runtime/log.h"
#include "engine/runtime/random.h"
#include "tests/core/practice_profile.h"

namespace {

// The order of the factors counts: 3 x 7 and 7 x 3 are two different questions.
bool Has(const std::vector<Operations>& ops, Operations op) {
  return std::find(ops.begin(), ops.end(), op) != ops.end();
}

// Ignores the shuffled order but keeps duplicates, so an answer offered twice still makes a
// comparison fail.
std::multiset<int32_t> AsSet(const std::vector<int32_t>& v) { return {v.begin(), v.end()}; }

// Starts a lesson and takes its first question.
void FirstQuestion(App& app) {
  ASSERT_TRUE(app.StartLearn());
  app.CreateRandom(1);
  ASSERT_TRUE(app.CreateQuestion(true));
}

}  // namespace

// --- filtering ---

struct FilterCase {
  const char* name;
  User profile;
  // The exact number of allowed questions; the two lists below are only samples that must be in or
  // out.
  size_t count;
  std::vector<Operations> asked;
  std::vector<Operations> notAsked;
};

TEST(QuestionFilter, AllowedQuestions) {
  // The counts follow from the ranges: factors 1..10 by 0..3 give 40 pairs, or 30 once the ten
  // with factor 0 drop out. Dividing 0..10 by 0..3 leaves 11 x 3 = 33, since a dividend of 0 is
  // allowed and a divisor of 0 is not.
  const std::vector<FilterCase> cases = {
      {"multiplication 1..10", PracticeProfile(Mode::MULTIPLICATION, {1, 10, 1, 10}), 100, {{1, 1}, {10, 10}}, {}},
      {"division never divides by 0",
       PracticeProfile(Mode::DIVISION, {1, 10, 0, 3}),
       30,
       {{1, 1}, {10, 3}},
       {{1, 0}, {10, 0}}},
      {"product 0 only with a range from 0", PracticeProfile(Mode::MULTIPLICATION, {1, 10, 0, 3}), 30, {{1, 1}}, {{1, 0}}},
      {"multiplication by 0 in a range from 0",
       WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {1, 10, 0, 3}), 0, 90000),
       40,
       {{1, 0}, {10, 0}},
       {}},
      {"product range 20..30",
       WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {1, 10, 1, 10}), 20, 30),
       19,
       {{3, 7}, {7, 3}, {2, 10}, {5, 5}, {10, 3}},
       {{2, 9}, {3, 6}, {4, 8}}},
      {"no question: factors 2..3, products 7..8",
       WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {2, 3, 2, 3}), 7, 8),
       0,
       {},
       {}},
      {"no question: division by 0 only", PracticeProfile(Mode::DIVISION, {1, 10, 0, 0}), 0, {}, {}},
      // With products from 0 only the skip keeps 0 out as a divisor ("0 : 0", "5 : 0").
      {"division by 0 skipped also with products from 0",
       WithProductRange(PracticeProfile(Mode::DIVISION, {0, 10, 0, 3}), 0, 90000),
       33,
       {{0, 1}, {0, 3}, {10, 3}},
       {{0, 0}, {5, 0}, {10, 0}}},
      {"damaged bounds stay inside the matrices",
       PracticeProfile(Mode::MULTIPLICATION, {299, 2000000000, -5, 1}),
       2,
       {{299, 1}, {300, 1}},
       {{301, 1}}},
  };
  for (const FilterCase& c : cases) {
    App app;
    UseProfile(app, c.profile);
    const std::vector<Operations>& ops = app.GetAvailableOperations();
    EXPECT_EQ(ops.size(), c.count) << c.name;
    for (Operations op : c.asked) EXPECT_TRUE(Has(ops, op)) << c.name << ": " << op.ToString();
    for (Operations op : c.notAsked) EXPECT_FALSE(Has(ops, op)) << c.name << ": " << op.ToString();
    // Pairs compare by first factor, then by second, so 2 x 10 has to come before 3 x 7.
    EXPECT_TRUE(std::is_sorted(ops.begin(), ops.end(), [](Operations x, Operations y) {
      return std::pair(x.firstFactor, x.secondFactor) < std::pair(y.firstFactor, y.secondFactor);
    })) << c.name;
  }
}

TEST(QuestionFilter, SeriesSumCountsTheAllowedQuestionsOfTheMode) {
  User u = PracticeProfile(Mode::MULTIPLICATION, {2, 4, 2, 4});
  u.multiplicationSeries->operator()(2, 3) = 4;
  u.multiplicationSeries->operator()(4, 4) = 1;
  u.multiplicationSeries->operator()(5, 5) = 5;  // not allowed: not counted
  u.divisionSeries->operator()(3, 3) = 2;        // other mode: not counted
  App app;
  UseProfile(app, u);
  // 4 + 1 from the two cells inside 2..4; counting 5 x 5 as well would give 10.
  EXPECT_EQ(app.GetCurrentSeriesSum(), 5);
  app.SetMode(Mode::DIVISION);
  EXPECT_EQ(app.GetCurrentSeriesSum(), 2);
}

// --- ranges and factor bounds ---

TEST(QuestionRanges, CheckIfRangeIsValid) {
  struct Case {
    int32_t from, to, aMin, aMax, bMin, bMax;
    bool valid;
  };
  // Each range must run upwards, and the products from aMin x bMin to aMax x bMax must overlap the
  // product range. Factors 2..3 span 4..9, which overlaps 7..8, so that case passes although the
  // filter finds no question for it.
  const Case cases[] = {
      {1, 90000, 1, 10, 1, 10, true},
      {1, 90000, 2, 1, 1, 10, false},  // A minimum above its maximum
      {1, 90000, 1, 10, 5, 4, false},  // B minimum above its maximum
      {50, 60, 1, 5, 1, 5, false},     // 25 < 50
      {25, 25, 1, 5, 1, 5, true},
      {60, 50, 1, 10, 1, 10, false},  // product range reversed
      {1, 3, 2, 5, 2, 5, false},      // 4 > 3
      {7, 8, 2, 3, 2, 3, true},       // passes although no product is 7 or 8
      {0, 90000, 300, 300, 300, 300, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(App::CheckIfRangeIsValid(c.from, c.to, c.aMin, c.aMax, c.bMin, c.bMax), c.valid)
        << c.from << ".." << c.to << " A " << c.aMin << ".." << c.aMax << " B " << c.bMin << ".." << c.bMax;
}

TEST(QuestionRanges, GetFactorValue) {
  App app;
  UseProfile(app, PracticeProfile(Mode::MULTIPLICATION, {1, 2, 3, 4}));
  using F = App::FactorType;
  using R = App::RangeValueType;
  EXPECT_EQ(app.GetFactorValue(F::A, R::Min), 1);
  EXPECT_EQ(app.GetFactorValue(F::A, R::Max), 2);
  EXPECT_EQ(app.GetFactorValue(F::B, R::Min), 3);
  EXPECT_EQ(app.GetFactorValue(F::B, R::Max), 4);

  engine::LogCapture cap;
  // A value outside the enumeration gives 0 and a single error line that names the parameter and
  // the value.
  EXPECT_EQ(app.GetFactorValue(static_cast<F>(2), R::Min), 0);
  ASSERT_EQ(cap.Lines().size(), 1u);
  EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(cap.Contains("factorType"));
  EXPECT_TRUE(cap.Contains("value 2"));
  EXPECT_TRUE(cap.Contains("Unrecognized value of the FactorType enumeration in GetFactorValue method."));
}

// --- starting and taking questions ---

TEST(QuestionPool, StartResetsTheRunAndQuestionsAreTakenInPoolOrder) {
  App app;
  UseProfile(app, PracticeProfile(Mode::MULTIPLICATION, {7, 7, 8, 8}));
  FirstQuestion(app);
  ASSERT_TRUE(app.CreateAnswers(4));
  // One right and one wrong answer fill the counters and the list, so the reset by StartTest has
  // something to clear.
  app.CheckTestWrittenAnswer(56);
  app.CheckTestWrittenAnswer(1);
  ASSERT_EQ(app.GetAnswersList().size(), 2u);

  engine::Random::InitState(11);
  ASSERT_TRUE(app.StartTest());
  EXPECT_EQ(app.GetQuestionsCounter(), 0);
  EXPECT_EQ(app.GetCorrectAnswers(), 0);
  EXPECT_EQ(app.GetLearnWrongAnswers(), 0);
  EXPECT_TRUE(app.GetAnswersList().empty());
  // Only 7 x 8 is allowed, so the pool reaches its ten questions by repeating it; the eleventh
  // call fails and leaves the current question as it was.
  for (int n = 0; n < 10; ++n) {
    ASSERT_TRUE(app.CreateQuestion(false));
    EXPECT_EQ(app.GetCurrentOPeration(), Operations(7, 8));
    EXPECT_EQ(app.GetProduct(), 56);
  }
  engine::LogCapture cap;
  EXPECT_FALSE(app.CreateQuestion(false)) << "the pool holds ten questions";
  EXPECT_EQ(app.GetCurrentOPeration(), Operations(7, 8));
  EXPECT_TRUE(cap.Contains("No questions to ask"));
}

TEST(QuestionPool, TheQuestionsOfTheFirstPoolAreDistinct) {
  App app;
  UseProfile(app, PracticeProfile(Mode::MULTIPLICATION, {1, 10, 1, 10}));
  engine::Random::InitState(5);
  ASSERT_TRUE(app.StartLearn());
  std::set<std::pair<int, int>> asked;
  int created = 0;
  for (; created < 20 && app.CreateQuestion(true); ++created) {  // bounded: a pool that never ends fails here
    asked.insert({app.GetFirstFactor(), app.GetSecondFactor()});
    EXPECT_EQ(app.GetProduct(), app.GetFirstFactor() * app.GetSecondFactor());
  }
  // A hundred questions are allowed, yet a pool holds ten; the set having the same size shows that
  // none of them was repeated.
  EXPECT_EQ(created, 10);
  EXPECT_EQ(asked.size(), 10u);
}

TEST(QuestionPool, NothingToAskIsReportedCalmly) {
  User levelsOutOfRange = PracticeProfile(Mode::MULTIPLICATION, {1, 3, 1, 3});
  // All nine questions pass the filter here, but level 9 lies outside 0..5, so none can go into
  // the pool. The log text tells this apart from settings that allow nothing.
  for (int32_t& cell : levelsOutOfRange.multiplicationSeries->cells()) cell = 9;
  const struct {
    const char* name;
    User profile;
    const char* log;
  } cases[] = {
      {"products 7..8 from factors 2..3", WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {2, 3, 2, 3}), 7, 8),
       "No questions to ask: the settings allow none"},
      {"division by 0 only", PracticeProfile(Mode::DIVISION, {1, 10, 0, 0}),
       "No questions to ask: the settings allow none"},
      {"levels outside 0..5", levelsOutOfRange,
       "No questions to ask: no allowed question has a series level from 0 to 5"},
  };
  for (const auto& c : cases) {
    App app;
    UseProfile(app, c.profile);
    engine::LogCapture cap;
    EXPECT_FALSE(app.StartLearn()) << c.name;
    // Counted before StartTest and CreateQuestion run, since those fail too and might log the same
    // text again.
    EXPECT_EQ(cap.Count(c.log), 1u) << c.name;
    EXPECT_FALSE(app.StartTest()) << c.name;
    EXPECT_FALSE(app.CreateQuestion(true)) << c.name;
    EXPECT_EQ(app.GetProduct(), 1000) << c.name << ": no question was taken";
  }
}

// --- offered answers ---

TEST(OfferedAnswers, MultiplicationOffersNeighbouringProducts) {
  const struct {
    const char* name;
    User profile;
    int32_t right;
    // The neighbours lie one or two steps away in one factor: 7 x 8 gives 48, 64, 40 and 72 by
    // changing the 7, and 49, 63, 42 and 70 by changing the 8. The profile's factor range does not
    // limit them, as 6 x 8 is offered with factor A fixed at 7. For 1 x 1 three wrong answers are
    // needed from three candidates, so all are offered each time.
    std::set<int32_t> candidates;  // every wrong answer comes from here
    size_t allSeen;                // how many different wrong answers turn up over the seeds
  } cases[] = {
      {"1 x 1", PracticeProfile(Mode::MULTIPLICATION, {1, 1, 1, 1}), 1, {2, 3, 4}, 3},
      {"7 x 8", PracticeProfile(Mode::MULTIPLICATION, {7, 7, 8, 8}), 56, {48, 64, 49, 63, 40, 72, 42, 70}, 8},
      // No neighbour is allowed: the wrong answers are drawn from the rest of the product range.
      {"0 x 0 with products from 0",
       WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {0, 0, 0, 0}), 0, 10),
       0,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       10},
  };
  for (const auto& c : cases) {
    App app;
    UseProfile(app, c.profile);
    std::set<int32_t> seen;
    std::set<std::vector<int32_t>> orders;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      ASSERT_TRUE(app.StartLearn());
      app.CreateRandom(seed);
      ASSERT_TRUE(app.CreateQuestion(true));
      ASSERT_TRUE(app.CreateAnswers(4)) << c.name;
      const std::vector<int32_t>& offered = app.GetAvailableAnswers();
      ASSERT_EQ(offered.size(), 4u) << c.name;
      ASSERT_EQ(std::set<int32_t>(offered.begin(), offered.end()).size(), 4u) << c.name << ": distinct";
      EXPECT_EQ(std::count(offered.begin(), offered.end(), c.right), 1) << c.name;
      for (int32_t v : offered) {
        if (v == c.right) continue;
        EXPECT_TRUE(c.candidates.count(v)) << c.name << ": " << v;
        seen.insert(v);
      }
      orders.insert(offered);
    }
    // The candidates check above keeps strangers out; this size equals the number of candidates,
    // so each of them has to turn up.
    EXPECT_EQ(seen.size(), c.allSeen) << c.name;
    // For 1 x 1 the four values are the same with every seed, so a second list can differ only in
    // its order.
    EXPECT_GT(orders.size(), 1u) << c.name << ": the order is shuffled";
  }
}

TEST(OfferedAnswers, DivisionOffersNeighbouringQuotients) {
  // Factor A 7..7: the only quotient; 1, 2 and 3 fill the list.
  {
    App app;
    UseProfile(app, PracticeProfile(Mode::DIVISION, {7, 7, 8, 8}));
    FirstQuestion(app);
    EXPECT_EQ(app.GetProduct(), 56);
    ASSERT_TRUE(app.CreateAnswers(4));
    EXPECT_EQ(AsSet(app.GetAvailableAnswers()), (std::multiset<int32_t>{1, 2, 3, 7}));
  }
  // Factor A 1..10: the nearest quotients, up to two on each side; at an end of the range the rest
  // comes from the other values.
  const struct {
    // Quotient 7 has four near values for three places, so none of them is certain. Quotient 1 has
    // neighbours on one side only: 2 and 3 are always offered and the third wrong answer is one of
    // 4..10. Quotient 10 mirrors this with 8 and 9.
    int32_t quotient;
    std::set<int32_t> always;    // offered every time
    std::set<int32_t> possible;  // every wrong answer comes from here, and each turns up
  } cases[] = {
      {7, {}, {5, 6, 8, 9}},
      {1, {2, 3}, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {10, {8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    App app;
    UseProfile(app, PracticeProfile(Mode::DIVISION, {1, 10, 8, 8}));
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
      engine::Random::InitState(seed);
      ASSERT_TRUE(app.StartLearn());  // the pool holds all ten questions
      app.CreateRandom(seed);
      // The quotient is one of the pool's ten questions.
      for (int asked = 0; asked < 10 && (asked == 0 || app.GetFirstFactor() != c.quotient); ++asked)
        ASSERT_TRUE(app.CreateQuestion(true));
      // The loop draws at least once, because before that the first factor still belongs to the
      // previous seed's question. It stops after ten draws, so this check catches a pool without
      // the wanted quotient.
      ASSERT_EQ(app.GetFirstFactor(), c.quotient) << "seed " << seed;
      ASSERT_TRUE(app.CreateAnswers(4));
      const std::vector<int32_t>& offered = app.GetAvailableAnswers();
      ASSERT_EQ(std::set<int32_t>(offered.begin(), offered.end()).size(), 4u);
      EXPECT_EQ(std::count(offered.begin(), offered.end(), c.quotient), 1);
      for (int32_t v : c.always) EXPECT_EQ(std::count(offered.begin(), offered.end(), v), 1) << c.quotient;
      for (int32_t v : offered)
        if (v != c.quotient) seen.insert(v);
    }
    // Equality works both ways: no other value was offered, and each possible one appeared within
    // the 80 seeds.
    EXPECT_EQ(seen, c.possible) << "quotient " << c.quotient;
  }
}

TEST(OfferedAnswers, CountsBelowOneOfferOnlyTheRightAnswer) {
  for (Mode mode : {Mode::MULTIPLICATION, Mode::DIVISION}) {
    // The right answer takes one place whatever the count, so 1 leaves no room for wrong ones.
    // INT32_MIN is the edge where subtracting that place would overflow.
    for (int32_t n : {INT32_MIN, -1, 0, 1}) {
      App app;
      UseProfile(app, PracticeProfile(mode, {1, 10, 1, 10}));
      FirstQuestion(app);
      EXPECT_TRUE(app.CreateAnswers(n)) << n;
      const int32_t right = mode == Mode::MULTIPLICATION ? app.GetProduct() : app.GetFirstFactor();
      EXPECT_EQ(app.GetAvailableAnswers(), std::vector<int32_t>{right}) << n;
    }
  }
}

TEST(OfferedAnswers, TooNarrowAProductRangeOffersWhatExists) {
  const struct {
    const char* name;
    User profile;
    // A wrong answer must lie inside the product range as well: 25..25 holds nothing but the right
    // answer, and 5..7 gives three values where four are wanted.
    std::multiset<int32_t> offered;
  } cases[] = {
      {"5 x 5 in 25..25", WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {5, 5, 5, 5}), 25, 25), {25}},
      {"2 x 3 in 5..7", WithProductRange(PracticeProfile(Mode::MULTIPLICATION, {2, 2, 3, 3}), 5, 7), {5, 6, 7}},
  };
  for (const auto& c : cases) {
    App app;
    UseProfile(app, c.profile);
    FirstQuestion(app);
    engine::LogCapture cap;
    // False reports the shortage, but the list is still filled with the answers that exist, the
    // right one among them.
    EXPECT_FALSE(app.CreateAnswers(4)) << c.name;
    EXPECT_EQ(AsSet(app.GetAvailableAnswers()), c.offered) << c.name;
    EXPECT_TRUE(cap.Contains("Not enough answers to offer")) << c.name;
    // A button beyond the offered answers is refused rather than read past the list.
    EXPECT_FALSE(app.CheckAnswer(3, true, true)) << c.name;
    EXPECT_TRUE(app.GetAnswersList().empty()) << c.name;
  }
}
