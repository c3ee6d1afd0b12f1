// A process killed at any moment while it saves preferences must leave a file that parses and holds
// one whole generation of values, never a mix or a torn file; a completed save is never lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/kill_writer.h"

using engine::PlayerPrefs;

namespace {

// The values of one generation; the string makes each file large enough that writing it takes time.
std::string Payload(int32_t gen) { return std::string(65536 + gen % 97, static_cast<char>('a' + gen % 26)); }
float FloatOf(int32_t gen) { return static_cast<float>(gen) * 0.37f; }

// Continues from the generation on disk; writes a byte to `doneFd` after each completed save.
[[noreturn]] void WriteForever(int doneFd) {
  engine::Debug::SetEcho(false);
  PlayerPrefs::Reload();
  for (int32_t gen = PlayerPrefs::GetInt("gen", 0) + 1;; ++gen) {
    PlayerPrefs::SetInt("gen", gen);
    PlayerPrefs::SetString("payload", Payload(gen));
    PlayerPrefs::SetFloat("f", FloatOf(gen));
    PlayerPrefs::SetInt("check", gen * 7);
    PlayerPrefs::Save();
    [[maybe_unused]] ssize_t n = ::write(doneFd, "s", 1);
  }
}

TEST(PlayerPrefsKill, KilledWriterNeverLeavesADamagedFile) {
  testutil::TempDir dir;
  engine::Application::SetPersistentDataPath(dir.path());
  const std::string file = PlayerPrefs::FilePath();
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 3000);

  int32_t lastGen = 0;
  const int kRounds = 150;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_NO_FATAL_FAILURE(testsupport::KillWriterAfter(WriteForever, std::chrono::microseconds(delayUs(rng))));

    engine::LogCapture cap;
    PlayerPrefs::Reload();
    const int32_t gen = PlayerPrefs::GetInt("gen", -1);
    ASSERT_EQ(cap.Lines().size(), 0u) << "round " << round << ": " << cap.Texts()[0];
    ASSERT_GT(gen, lastGen) << "round " << round << ": a completed save was lost";
    ASSERT_EQ(PlayerPrefs::GetString("payload"), Payload(gen)) << "round " << round;
    ASSERT_EQ(PlayerPrefs::GetFloat("f"), FloatOf(gen)) << "round " << round;
    ASSERT_EQ(PlayerPrefs::GetInt("check"), gen * 7) << "round " << round;
    lastGen = gen;
  }
  PlayerPrefs::Reload();

  // Loading removed the temporary files that killed writers left behind.
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);
}

}  // namespace
