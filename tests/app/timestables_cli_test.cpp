// The executable's command line: good runs exit 0, bad options and values print the usage and exit 2.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sstream>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

struct RunResult {
  int status = -1;
  std::string out, err;
};

// env: the child's environment; empty means this process's own.
RunResult RunExe(const std::vector<std::string>& args, const testutil::TempDir& dir,
                 const std::vector<std::string>& env = {}) {
  std::vector<std::string> all = {TT_TIMESTABLES_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  const std::string outPath = dir / "stdout.txt", errPath = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> envCopy = env;
  std::vector<char*> envp;
  for (auto& e : envCopy) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  RunResult run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.empty() ? environ : envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  auto slurp = [](const std::string& p) {
    std::stringstream ss;
    ss << std::ifstream(p).rdbuf();
    return ss.str();
  };
  run.out = slurp(outPath);
  run.err = slurp(errPath);
  return run;
}

TEST(TimestablesCli, HeadlessRunOfThreeFramesExitsZeroAndCreatesTheDataDir) {
  testutil::TempDir dir;
  RunResult r = RunExe({"--headless", "--frames", "3", "--data-dir", dir / "data"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));

  std::ofstream(dir / "s.json") << R"({"app": {"privacyPolicyUrl": "https://example.org/p"}})";
  r = RunExe({"--headless", "--fast", "--frames=2", "--data-dir=" + (dir / "data"), "--settings", dir / "s.json"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;

  r = RunExe({"--help"}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--frames N"), std::string::npos) << r.out;
}

// A machine with no display: SDL then picks its offscreen video driver, whose window nobody sees. The app
// must say that there is no display and run on without a window, not show frames into nothing.
TEST(TimestablesCli, WithoutADisplayTheAppSaysSoAndRunsWithoutAWindow) {
  testutil::TempDir dir;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") || v.starts_with("SDL_VIDEODRIVER=")) continue;
    env.emplace_back(v);
  }
  env.emplace_back("SDL_VIDEODRIVER=offscreen");
  RunResult r = RunExe({"--fast", "--frames", "3", "--data-dir", dir / "data"}, dir, env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("running without a window"), std::string::npos) << r.err;
}

// The player knows nothing of the app: the app hands it its id (the default data directory's name) and
// the prefix of the driver's messages.
TEST(TimestablesCli, TheAppNamesItsDataDirectoryAndTheDriversMessages) {
  testutil::TempDir dir;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (!std::string_view(*e).starts_with("XDG_DATA_HOME=")) env.emplace_back(*e);
  }
  env.push_back("XDG_DATA_HOME=" + dir.path());
  RunResult r = RunExe({"--headless", "--frames", "2"}, dir, env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "com.timestables.app/UsersSave")) << r.err;

  r = RunExe({"--headless", "--data-dir", dir / "data", "--script", dir / "missing.script"}, dir);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("timestables: cannot read script " + (dir / "missing.script")), std::string::npos) << r.err;
}

TEST(TimestablesCli, BadCommandLinesPrintUsageAndExitTwo) {
  testutil::TempDir dir;
  std::ofstream(dir / "bad.json") << R"({"app": )";
  std::ofstream(dir / "twice.json") << R"({"adsSdk": {"delayMs": 1, "delayMs": 2}})";
  std::ofstream(dir / "negative.json") << R"({"adsSdk": {"delayMs": -300}})";
  std::ofstream(dir / "afile") << "x";
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"stray"}, "unknown command 'stray'"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--frames", "abc"}, "bad value 'abc' for --frames"},
      {{"--frames", "-1"}, "bad value '-1' for --frames"},
      {{"--frames", "3x"}, "bad value '3x' for --frames"},
      {{"--frames", "99999999999999999999999"}, "bad value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--data-dir", ""}, "bad value '' for --data-dir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    RunResult r = RunExe(c.args, dir);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: timestables"), std::string::npos) << r.err;
  }

  // Settings and data directory problems are clear errors with status 2.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } fileCases[] = {
      {{"--headless", "--frames", "1", "--settings", dir / "missing.json"}, "No such file"},
      {{"--headless", "--frames", "1", "--settings", dir / "bad.json"}, "is not valid JSON"},
      {{"--headless", "--frames", "1", "--settings", dir / "twice.json"}, "member 'adsSdk.delayMs' is given twice"},
      {{"--headless", "--frames", "1", "--settings", dir / "negative.json"}, "member 'adsSdk.delayMs' is out of range"},
      {{"--headless", "--frames", "1", "--data-dir", dir / "afile"}, "cannot create the data directory"},
  };
  for (const auto& c : fileCases) {
    SCOPED_TRACE(c.args.back());
    RunResult r = RunExe(c.args, dir);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// This process's environment without the variables named (each given as "NAME="), plus `extra`.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& drop, const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    bool dropped = false;
    for (const auto& d : drop) dropped = dropped || v.starts_with(d);
    if (!dropped) env.emplace_back(v);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

TEST(TimestablesCli, VersionHelpAndLogLevel) {
  testutil::TempDir dir;
  RunResult r = RunExe({"--version"}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "timestables 1.0.0\n");
  r = RunExe({"-h"}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--log-level LEVEL"), std::string::npos) << r.out;

  // Information lines are printed by default and left out from "warning" up, by option or variable.
  r = RunExe({"--headless", "--frames", "2", "--data-dir", dir / "data"}, dir);
  EXPECT_NE(r.err.find("[info] timestables 1.0.0"), std::string::npos) << r.err;
  r = RunExe({"--headless", "--frames", "2", "--data-dir", dir / "data", "--log-level", "warning"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("[info]"), std::string::npos) << r.err;
  r = RunExe({"--headless", "--frames", "2", "--data-dir", dir / "data"}, dir,
             EnvironmentWithout({"TIMESTABLES_LOG_LEVEL="}, {"TIMESTABLES_LOG_LEVEL=error"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("[info]"), std::string::npos) << r.err;
  r = RunExe({"--log-level", "loud"}, dir);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("bad value 'loud' for --log-level"), std::string::npos) << r.err;
}

// Without a home and without an absolute XDG_DATA_HOME there is no data directory to take: the app
// says how to give one and writes nothing where it was started.
TEST(TimestablesCli, WithoutAHomeTheAppAsksForADataDirectory) {
  for (const char* xdg : {"", "relative/share"}) {
    SCOPED_TRACE(xdg);
    testutil::TempDir dir;
    std::vector<std::string> extra;
    if (*xdg) extra.push_back(std::string("XDG_DATA_HOME=") + xdg);
    RunResult r = RunExe({"--headless", "--frames", "2"}, dir, EnvironmentWithout({"HOME=", "XDG_DATA_HOME="}, extra));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    if (*xdg) {
      EXPECT_NE(r.err.find("is not an absolute path; ignored"), std::string::npos) << r.err;
    }
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      entries += e.path().filename() != "stdout.txt" && e.path().filename() != "stderr.txt";
    EXPECT_EQ(entries, 0u);
  }
}

// Two copies on one data directory would save the same profiles over each other: the second start
// ends at once (headless: status 3) and the first goes on. SIGHUP ends the first like SIGTERM, and
// its lock goes with it.
TEST(TimestablesCli, ASecondCopyOnTheSameDataDirectoryEndsAtOnce) {
  testutil::TempDir dir;
  const std::string data = dir / "data";
  std::vector<std::string> args = {TT_TIMESTABLES_EXE, "--headless", "--data-dir", data};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t first = -1;
  ASSERT_EQ(posix_spawn(&first, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The first start's profiles are written once it runs, with the lock already held.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!std::filesystem::exists(data + "/UsersSave/DefaultUser.bin.gz") && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

  RunResult second = RunExe({"--headless", "--frames", "2", "--data-dir", data}, dir);
  EXPECT_EQ(second.status, 3) << second.err;
  EXPECT_NE(second.err.find("Times Tables is already open"), std::string::npos) << second.err;
  // Tools do not take the lock.
  RunResult tool = RunExe({"i18n", "get", "^does_not_exist"}, dir);
  EXPECT_EQ(tool.err.find("already open"), std::string::npos) << tool.err;
  // Another data directory is another child's: it starts.
  RunResult other = RunExe({"--headless", "--frames", "2", "--data-dir", dir / "other"}, dir);
  EXPECT_EQ(other.status, 0) << other.err;

  ::kill(first, SIGHUP);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  RunResult third = RunExe({"--headless", "--frames", "2", "--data-dir", data}, dir);
  EXPECT_EQ(third.status, 0) << third.err;
}

// A default start asks nobody on the network: no connection to an internet address and no name
// look-up (none through a resolver's local socket either). Traced with strace where it can trace.
TEST(TimestablesCli, ADefaultStartMakesNoNetworkRequest) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  testutil::TempDir dir;
  const std::string trace = dir / "trace.txt";
  // LeakSanitizer stops the threads with ptrace at exit, which a traced process cannot do.
  std::vector<std::string> env = EnvironmentWithout({"ASAN_OPTIONS="}, {"ASAN_OPTIONS=detect_leaks=0"});
  std::vector<std::string> args = {"strace",
                                   "-f",
                                   "-qq",
                                   "-e",
                                   "trace=connect,sendto,sendmsg",
                                   "-o",
                                   trace,
                                   TT_TIMESTABLES_EXE,
                                   "--headless",
                                   "--fast",
                                   "--frames",
                                   "240",
                                   "--data-dir",
                                   dir / "data"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawnp(&pid, "strace", &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  std::stringstream err;
  err << std::ifstream(dir / "stderr.txt").rdbuf();
  if (err.str().find("ptrace") != std::string::npos || err.str().find("Operation not permitted") != std::string::npos)
    GTEST_SKIP() << "this machine does not let strace trace: " << err.str();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err.str();

  std::ifstream in(trace);
  std::string line;
  size_t lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_EQ(line.find("AF_INET"), std::string::npos) << line;    // AF_INET and AF_INET6
    EXPECT_EQ(line.find("htons(53)"), std::string::npos) << line;  // a DNS server
    EXPECT_EQ(line.find("nscd"), std::string::npos) << line;       // the name service cache
    EXPECT_EQ(line.find("resolve"), std::string::npos) << line;    // systemd's resolver
  }
  SUCCEED() << lines << " traced calls";
}

}  // namespace
