// A process killed at any moment while it saves profiles must leave a file that loads and holds one
// whole record; a completed save is never lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/runtime/log.h"
#include "storage/save_manager.h"
#include "core/user_format.h"
#include "tests/support/temp_dir.h"
#include "tests/support/kill_writer.h"
#include "tests/support/profiles.h"

namespace {

// Generation `gen` of the record: every member and cell depends on it, so a mix would show.
User Generation(int32_t gen) {
  User u = NewProfile("DefaultUser");
  u.divisionSession = gen;
  u.timeForAnswer = gen * 0.5;
  for (int a = 0; a < 301; ++a)
    for (int b = 0; b < 301; ++b) {
      (*u.multiplicationSeries)(a, b) = (a * b + gen) % 7;
      (*u.divisionSeries)(a, b) = (a + b * gen) % 6;
    }
  return u;
}

// Continues from the generation on disk, alternating the two write paths; writes a byte to `doneFd`
// after each completed save.
[[noreturn]] void SaveForever(const std::string& dir, int doneFd) {
  engine::Debug::SetEcho(false);
  SaveManager<User> store(dir);
  bool result = false;
  int32_t gen = store.Load("DefaultUser", result).divisionSession;
  for (++gen;; ++gen) {
    if (gen % 2) {
      store.SaveSync("DefaultUser", Generation(gen));
    } else {
      store.SaveAsync("DefaultUser", Generation(gen));
      store.WaitForPendingWrites();
    }
    [[maybe_unused]] ssize_t n = ::write(doneFd, "s", 1);
  }
}

TEST(SaveManagerKill, KilledWriterLeavesOneWholeRecord) {
  testutil::TempDir dir;
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int32_t lastGen = 0;
  int midWrite = 0;  // rounds in which the writer died with a temporary file open
  const int kRounds = 150;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_NO_FATAL_FAILURE(testsupport::KillWriterAfter([&](int doneFd) { SaveForever(dir.path(), doneFd); },
                                                         std::chrono::microseconds(delayUs(rng))));

    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().find(".tmp.") != std::string::npos) ++midWrite;
    engine::LogCapture cap;
    SaveManager<User> store(dir.path());  // also clears the dead writer's temporary file
    bool result = false;
    User u = store.Load("DefaultUser", result);
    ASSERT_TRUE(result) << "round " << round << ": " << cap.Texts().back();
    ASSERT_GT(u.divisionSession, lastGen) << "round " << round << ": a completed save was lost";
    ASSERT_TRUE(u == Generation(u.divisionSession)) << "round " << round << ": not one whole record";
    lastGen = u.divisionSession;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  RecordProperty("killedMidWrite", midWrite);
}

}  // namespace
