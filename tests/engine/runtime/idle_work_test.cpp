// Idle work: tasks run oldest first, at least one a call whatever the budget, only those waiting when
// the call began (a task that posts another does not keep the frame busy), and none while switched off.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/idle_work.h"

using namespace engine;

namespace {
class IdleWorkTest : public ::testing::Test {
 protected:
  void SetUp() override { IdleWork::Clear(); }
  void TearDown() override {
    IdleWork::SetEnabled(true);
    IdleWork::Clear();
  }
};

TEST_F(IdleWorkTest, RunsOldestFirstAndLeavesWhatTasksPostForALaterCall) {
  std::string order;
  IdleWork::Post([&] { order += 'a'; });
  IdleWork::Post([&] {
    order += 'b';
    IdleWork::Post([&] { order += 'c'; });
  });
  EXPECT_EQ(IdleWork::Pending(), 2u);
  EXPECT_EQ(IdleWork::RunFor(10), 2u);
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(IdleWork::Pending(), 1u);
  EXPECT_EQ(IdleWork::RunFor(10), 1u);
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(IdleWork::RunFor(10), 0u);
}

TEST_F(IdleWorkTest, ASpentBudgetStillRunsOneTask) {
  int runs = 0;
  for (int i = 0; i < 3; ++i) IdleWork::Post([&] { ++runs; });
  EXPECT_EQ(IdleWork::RunFor(0), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(IdleWork::Pending(), 2u);
}

TEST_F(IdleWorkTest, SwitchedOffNothingRunsOrCountsUntilSwitchedOnAgain) {
  int runs = 0;
  IdleWork::Post([&] { ++runs; });
  IdleWork::SetEnabled(false);
  EXPECT_EQ(IdleWork::Pending(), 0u);
  EXPECT_EQ(IdleWork::RunFor(10), 0u);
  EXPECT_EQ(runs, 0);
  IdleWork::SetEnabled(true);
  EXPECT_EQ(IdleWork::Pending(), 1u);
  IdleWork::RunFor(10);
  EXPECT_EQ(runs, 1);
}
}  // namespace
