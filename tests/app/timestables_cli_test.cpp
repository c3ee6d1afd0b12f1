// The executable's command line: good runs exit 0, bad options and values print the usage and exit 2.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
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

TEST(TimestablesCli, BadCommandLinesPrintUsageAndExitTwo) {
  testutil::TempDir dir;
  std::ofstream(dir / "bad.json") << R"({"app": )";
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
      {{"--headless", "--frames", "1", "--data-dir", dir / "afile"}, "cannot create the data directory"},
  };
  for (const auto& c : fileCases) {
    SCOPED_TRACE(c.args.back());
    RunResult r = RunExe(c.args, dir);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
