#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

size_t CountFiles(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(AtomicFile, ReplacesWholeContentAndReadsItBack) {
  testutil::TempDir dir;
  const std::string path = dir / "f.bin";
  const std::string big(1 << 20, 'x');
  const std::string binary("a\0b\xff", 4);
  for (const std::string& bytes : {big, binary, std::string()}) {
    std::string error, back;
    ASSERT_TRUE(engine::WriteFileAtomic(path, bytes, &error)) << error;
    ASSERT_TRUE(engine::ReadFile(path, &back, &error)) << error;
    EXPECT_EQ(back, bytes);
  }
  EXPECT_EQ(CountFiles(dir.path()), 1u);
}

TEST(AtomicFile, FailuresLeaveTheOldFileAndNoTempFiles) {
  testutil::TempDir dir;
  std::string error, back;
  EXPECT_FALSE(engine::WriteFileAtomic(dir / "no/such/dir/f", "x", &error));
  EXPECT_NE(error.find("no/such/dir"), std::string::npos) << error;

  // The target is a directory: the rename fails; the directory stays and the temp file is gone.
  std::filesystem::create_directory(dir / "d");
  EXPECT_FALSE(engine::WriteFileAtomic(dir / "d", "x", &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "d"));
  EXPECT_EQ(CountFiles(dir.path()), 1u);

  EXPECT_FALSE(engine::ReadFile(dir / "missing", &back, &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_FALSE(engine::ReadFile(dir / "d", &back, &error));
  EXPECT_FALSE(engine::WriteFileAtomic("", "x", &error));
}

TEST(AtomicFile, StaleTempFilesOfDeadWritersAreRemoved) {
  testutil::TempDir dir;
  const std::string path = dir / "prefs.json";
  ASSERT_TRUE(engine::WriteFileAtomic(path, "{}", nullptr));
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  auto touch = [](const std::string& p) {
    std::FILE* f = std::fopen(p.c_str(), "w");
    std::fclose(f);
  };
  touch(path + ".tmp." + std::to_string(dead) + ".0");           // dead writer: removed
  touch(path + ".tmp." + std::to_string(::getppid()) + ".0");    // live process: kept
  touch(path + ".tmp.notapid.0");                                // not ours: kept
  touch(dir / "other.json.tmp." + std::to_string(dead) + ".0");  // another file's: kept
  engine::RemoveStaleTempFiles(path);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp." + std::to_string(dead) + ".0"));
  EXPECT_TRUE(std::filesystem::exists(path + ".tmp." + std::to_string(::getppid()) + ".0"));
  EXPECT_TRUE(std::filesystem::exists(path + ".tmp.notapid.0"));
  EXPECT_EQ(CountFiles(dir.path()), 4u);
}

}  // namespace

// A FIFO in a file's place would block the open until a writer came (and SIGTERM with it); a device
// would be read for ever. Both are refused at once, as are files over the caller's cap.
TEST(AtomicFile, ReadRefusesWhatIsNoRegularFileAndWhatIsTooLarge) {
  testutil::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_directory(dir / "folder");
  for (const char* name : {"fifo", "zero", "folder"}) {
    std::string out = "old", error;
    EXPECT_FALSE(engine::ReadFile(dir / name, &out, &error)) << name;
    EXPECT_TRUE(out.empty()) << name;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  std::string out, error;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "f", std::string(1000, 'x'), &error)) << error;
  EXPECT_TRUE(engine::ReadFile(dir / "f", &out, &error, 1000)) << error;
  EXPECT_EQ(out.size(), 1000u);
  EXPECT_FALSE(engine::ReadFile(dir / "f", &out, &error, 999));
  EXPECT_TRUE(out.empty());
  EXPECT_NE(error.find("larger than 999 bytes"), std::string::npos) << error;
}
