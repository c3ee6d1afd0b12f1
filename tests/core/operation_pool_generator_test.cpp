#include "core/operation_pool_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/runtime/random.h"

namespace {

IntMatrix Series() { return IntMatrix(301, 301); }

// The questions a x b for a in 1..rows and b in 1..cols, in filter order.
std::vector<Operations> Grid(int rows, int cols) {
  std::vector<Operations> ops;
  for (int a = 1; a <= rows; ++a)
    for (int b = 1; b <= cols; ++b) ops.emplace_back(a, b);
  return ops;
}

int CountOf(const std::vector<Operations>& pool, Operations op) {
  return static_cast<int>(std::count(pool.begin(), pool.end(), op));
}

// Chi-square statistic of observed counts against one common expected count.
double ChiSquare(const std::map<std::pair<int, int>, int>& counts, int cells, double expected) {
  double chi = 0;
  int seen = 0;
  for (const auto& [key, observed] : counts) {
    chi += (observed - expected) * (observed - expected) / expected;
    ++seen;
  }
  chi += (cells - seen) * expected;  // cells never drawn
  return chi;
}

}  // namespace

TEST(OperationPoolGenerator, FewerThanTenQuestionsAreRepeatedEvenly) {
  const std::vector<Operations> three = {{2, 3}, {4, 5}, {6, 7}};
  const IntMatrix series = Series();
  for (uint32_t seed : {1u, 2u, 3u, 42u, 1000u}) {
    engine::Random::InitState(seed);
    OperationPoolGenerator generator;
    const std::vector<Operations>& pool = generator.GenerateSegregatedQuestionList(three, series);
    ASSERT_EQ(pool.size(), 10u) << "seed " << seed;
    // Each is used once before any is used again, so the counts are 4, 3, 3 in some order.
    for (const Operations& op : three) {
      EXPECT_GE(CountOf(pool, op), 3) << "seed " << seed;
      EXPECT_LE(CountOf(pool, op), 4) << "seed " << seed;
    }
  }
}

TEST(OperationPoolGenerator, LeastLearnedComeFirst) {
  std::vector<Operations> ops = Grid(4, 3);  // 12 questions
  IntMatrix series = Series();
  for (const Operations& op : ops) series(op.firstFactor, op.secondFactor) = 5;
  series(3, 2) = 2;
  for (uint32_t seed : {7u, 8u, 9u}) {
    engine::Random::InitState(seed);
    OperationPoolGenerator generator;
    const std::vector<Operations> pool = generator.GenerateSegregatedQuestionList(ops, series);
    ASSERT_EQ(pool.size(), 10u);
    EXPECT_EQ(CountOf(pool, {3, 2}), 1);
    const std::set<std::pair<int, int>> distinct = [&] {
      std::set<std::pair<int, int>> s;
      for (const Operations& op : pool) s.insert({op.firstFactor, op.secondFactor});
      return s;
    }();
    EXPECT_EQ(distinct.size(), 10u) << "nine distinct level-5 questions beside the level-2 one";
  }

  // Five questions at level 0, the rest at level 1: all five are asked, and five of level 1.
  IntMatrix mixed = Series();
  for (const Operations& op : ops)
    mixed(op.firstFactor, op.secondFactor) = op.firstFactor <= 2 && op.secondFactor <= 2 ? 0 : 1;
  mixed(3, 1) = 0;
  engine::Random::InitState(5);
  OperationPoolGenerator generator;
  const std::vector<Operations> pool = generator.GenerateSegregatedQuestionList(ops, mixed);
  for (Operations low : std::vector<Operations>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}})
    EXPECT_EQ(CountOf(pool, low), 1);
}

TEST(OperationPoolGenerator, NothingToPickGivesAnEmptyPoolAndEnds) {
  IntMatrix outOfRange = Series();
  for (const Operations& op : Grid(3, 3)) outOfRange(op.firstFactor, op.secondFactor) = op.firstFactor == 2 ? -1 : 7;
  OperationPoolGenerator generator;
  EXPECT_TRUE(generator.GenerateSegregatedQuestionList({}, Series()).empty());
  EXPECT_TRUE(generator.GenerateSegregatedQuestionList(Grid(3, 3), outOfRange).empty());

  // Questions with a level outside 0 to 5 are left out; the others are repeated to fill the pool.
  outOfRange(1, 1) = 0;
  const std::vector<Operations> pool = generator.GenerateSegregatedQuestionList(Grid(3, 3), outOfRange);
  EXPECT_EQ(pool, std::vector<Operations>(10, Operations(1, 1)));
}

TEST(OperationPoolGenerator, CellsOutsideTheMatrixReadAsLevelZero) {
  OperationPoolGenerator generator;
  const std::vector<Operations> pool = generator.GenerateSegregatedQuestionList(Grid(2, 2), IntMatrix());
  EXPECT_EQ(pool.size(), 10u);
}

TEST(OperationPoolGenerator, ShuffleKeepsTheElements) {
  std::vector<Operations> none;
  OperationPoolGenerator::Shuffle(none);
  std::vector<Operations> one = {{1, 2}};
  OperationPoolGenerator::Shuffle(one);
  EXPECT_EQ(one, std::vector<Operations>({{1, 2}}));

  std::vector<Operations> ops = Grid(5, 5);
  std::vector<Operations> shuffled = ops;
  engine::Random::InitState(3);
  OperationPoolGenerator::Shuffle(shuffled);
  EXPECT_NE(shuffled, ops);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), ops.begin(), ops.end()));
}

// The first pool over 100 questions at level 0 is 10 distinct questions, each question equally likely
// to be in it and equally likely to come first. With 99 degrees of freedom the chi-square statistic
// of a uniform draw lies above 181 with a probability of about one in a million, so a correct
// generator passes for every seed; a generator that favours the start or the end of the list fails by
// far.
TEST(OperationPoolGenerator, FirstPoolIsUniform) {
  const std::vector<Operations> ops = Grid(10, 10);
  const IntMatrix series = Series();
  constexpr int kPools = 4000;
  constexpr double kBound = 181;
  for (uint32_t seed : {1u, 17u, 123u, 2024u, 99991u}) {
    engine::Random::InitState(seed);
    std::map<std::pair<int, int>, int> inPool, first;
    for (int n = 0; n < kPools; ++n) {
      OperationPoolGenerator generator;
      const std::vector<Operations>& pool = generator.GenerateSegregatedQuestionList(ops, series);
      ASSERT_EQ(pool.size(), 10u);
      std::set<std::pair<int, int>> distinct;
      for (const Operations& op : pool) {
        distinct.insert({op.firstFactor, op.secondFactor});
        ++inPool[{op.firstFactor, op.secondFactor}];
      }
      ASSERT_EQ(distinct.size(), 10u);
      ++first[{pool[0].firstFactor, pool[0].secondFactor}];
    }
    EXPECT_LT(ChiSquare(inPool, 100, kPools * 10 / 100.0), kBound) << "seed " << seed;
    EXPECT_LT(ChiSquare(first, 100, kPools / 100.0), kBound) << "seed " << seed;
  }
}

// The pool is shuffled after it is picked: with every question at its own level the picking alone
// would put the least learned first every time. Over ten questions at levels 0,0,1,1 ... 4,4 (the
// pool takes all ten) each question must be equally likely at each of the ten places. With 81
// degrees of freedom the statistic lies above 157 with a probability of about one in a million.
TEST(OperationPoolGenerator, PoolOrderIsShuffledWhateverTheLevels) {
  const std::vector<Operations> ops = Grid(1, 10);
  IntMatrix series = Series();
  for (int k = 0; k < 10; ++k) series(ops[k].firstFactor, ops[k].secondFactor) = k / 2;
  constexpr int kPools = 2000;
  constexpr double kBound = 157;
  for (uint32_t seed : {5u, 77u, 4242u}) {
    engine::Random::InitState(seed);
    std::map<std::pair<int, int>, int> placeOf;  // (question, place) -> count
    for (int n = 0; n < kPools; ++n) {
      OperationPoolGenerator generator;
      const std::vector<Operations>& pool = generator.GenerateSegregatedQuestionList(ops, series);
      ASSERT_EQ(pool.size(), 10u);
      for (int place = 0; place < 10; ++place) {
        const int question = static_cast<int>(std::find(ops.begin(), ops.end(), pool[place]) - ops.begin());
        ++placeOf[{question, place}];
      }
    }
    EXPECT_LT(ChiSquare(placeOf, 100, kPools / 10.0), kBound) << "seed " << seed;
  }
}
