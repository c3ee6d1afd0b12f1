// The time since the program was started, read from the kernel's record of the process.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/runtime/time.h"
#include "tests/support/temp_dir.h"

namespace {
using engine::Time;

// Field 22 after a command name with spaces and parentheses; malformed texts give nothing.
TEST(TimeTest, StartTicksAreParsedAfterTheLastParenthesis) {
  const std::string tail = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 4242 999 0\n";
  struct Case {
    std::string stat;
    std::optional<uint64_t> ticks;
  } cases[] = {
      {"1234 (timestables)" + tail, 4242},
      {"1234 ((a) (b))" + tail, 4242},
      {"1234 (a) 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 4242 999 0" + std::string(") S 1 2 3"), std::nullopt},
      {"1234 (x)  S  1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18  77", 77},
      {"1234 (x) S 1 2 3", std::nullopt},
      {"1234 (x) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 -5 1", std::nullopt},
      {"no parenthesis at all", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Time::ParseStartTicks(c.stat), c.ticks) << c.stat;
}

// The kernel's start comes before static initialisation; without a readable record (no /proc, or a
// damaged text) the time since static initialisation is used.
TEST(TimeTest, SecondsSinceExecFallsBackToTheStaticStart) {
  const double before = Time::realtimeSinceStartup();
  EXPECT_GE(Time::SecondsSinceExec(), before);
  EXPECT_LT(Time::SecondsSinceExec(), before + 3600);  // the boot clock and the tick read sensibly
  testutil::TempDir dir;
  std::ofstream(dir / "stat") << "garbage";
  for (const std::string& path : {dir / "missing", dir / "stat"}) {
    const double a = Time::realtimeSinceStartup();
    const double since = Time::SecondsSinceExec(path);
    EXPECT_GE(since, a);
    EXPECT_LE(since, Time::realtimeSinceStartup());
  }
}
}  // namespace
