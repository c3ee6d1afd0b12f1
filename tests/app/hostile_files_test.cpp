// The app on a hostile data directory: a FIFO or a link to /dev/zero in place of every data file
// (profile, preferences, legacy list, banner cache), and as the settings or translation file. The
// start-up must complete and SIGTERM must end the run; the settings file is refused with status 2.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run of the executable that is killed if it outlives its time.
class ExeRun {
 public:
  ExeRun(const std::vector<std::string>& args, const testutil::TempDir& dir) : m_errPath(dir / "stderr.txt") {
    std::vector<std::string> all = {TT_TIMESTABLES_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ExeRun() {
    if (m_pid > 0 && m_status < 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
  }

  // The exit status, or -1 when the process had not ended within `limit` (it is then killed).
  int Wait(std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (m_status < 0 && Clock::now() < end) {
      int status = 0;
      if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_status;
  }
  void Terminate() { ::kill(m_pid, SIGTERM); }
  bool started() const { return m_pid > 0; }
  std::string Err() const {
    std::stringstream ss;
    ss << std::ifstream(m_errPath).rdbuf();
    return ss.str();
  }

 private:
  std::string m_errPath;
  pid_t m_pid = -1;
  int m_status = -1;
};

enum class Kind { Fifo, DevZero };

void PutHostile(const std::string& path, Kind kind) {
  fs::create_directories(fs::path(path).parent_path());
  if (kind == Kind::Fifo) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
  } else {
    fs::create_symlink("/dev/zero", path);
  }
}

bool IsRegular(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

}  // namespace

TEST(HostileFiles, StartUpCompletesAndSigtermEndsTheRun) {
  for (Kind kind : {Kind::Fifo, Kind::DevZero}) {
    SCOPED_TRACE(kind == Kind::Fifo ? "FIFO" : "link to /dev/zero");
    testutil::TempDir dir;
    const std::string data = dir / "data";
    const std::vector<std::string> files = {data + "/UsersSave/DefaultUser.bin.gz", data + "/playerprefs.json",
                                            data + "/zapis.txt", data + "/banners.txt"};
    for (const auto& f : files) PutHostile(f, kind);
    std::ofstream(dir / "settings.json") << R"({"i18n": {"translationFile": ")" + (dir / "translations.csv") + R"("}})";
    PutHostile(dir / "translations.csv", kind);

    // A run of a few frames ends by itself.
    {
      ExeRun run({"--headless", "--fast", "--frames", "10", "--data-dir", data, "--settings", dir / "settings.json"},
                 dir);
      ASSERT_TRUE(run.started());
      EXPECT_EQ(run.Wait(std::chrono::seconds(60)), 0) << run.Err();
      std::string err = run.Err();
      EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    }
    // The profile was kept aside and written anew, the preferences were written over the intruder.
    EXPECT_TRUE(IsRegular(data + "/UsersSave/DefaultUser.bin.gz"));
    EXPECT_TRUE(IsRegular(data + "/playerprefs.json"));

    // An endless run: once the start-up has written the profiles, SIGTERM ends it.
    for (const auto& f : files) {
      fs::remove(f);
      PutHostile(f, kind);
    }
    ExeRun run({"--headless", "--data-dir", data, "--settings", dir / "settings.json"}, dir);
    ASSERT_TRUE(run.started());
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (!IsRegular(data + "/UsersSave/DefaultUser.bin.gz") && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    run.Terminate();
    EXPECT_EQ(run.Wait(std::chrono::seconds(60)), 0) << run.Err();
  }
}

TEST(HostileFiles, SettingsFileThatIsNoRegularFileIsRefused) {
  for (Kind kind : {Kind::Fifo, Kind::DevZero}) {
    SCOPED_TRACE(kind == Kind::Fifo ? "FIFO" : "link to /dev/zero");
    testutil::TempDir dir;
    PutHostile(dir / "settings.json", kind);
    ExeRun run({"--headless", "--frames", "1", "--data-dir", dir / "data", "--settings", dir / "settings.json"}, dir);
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.Wait(std::chrono::seconds(60)), 2) << run.Err();
    EXPECT_NE(run.Err().find("not a regular file"), std::string::npos) << run.Err();
  }
}
