// A headless run of the app driven step by step through "--script -": the test writes a step, the
// driver answers "ok STEP" on standard output (or a failure text), and "dump -" answers with the scene
// tree as one line of JSON first. Lets a test read the page and act on what it finds.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class LiveApp {
 public:
  LiveApp() = default;
  LiveApp(const LiveApp&) = delete;
  LiveApp& operator=(const LiveApp&) = delete;
  ~LiveApp() {
    if (m_pid > 0) {
      if (m_in >= 0) ::close(m_in);
      ::kill(m_pid, SIGTERM);
      int status = 0;
      ::waitpid(m_pid, &status, 0);
    }
    if (m_out) std::fclose(m_out);
  }

  // Starts `exe` headless, fast unless `fast` is false (again after Finish), with its data in `dataDir`
  // and the extra `options`.
  bool Start(const std::string& exe, const std::filesystem::path& dataDir, const std::vector<std::string>& options,
             bool fast = true) {
    ::signal(SIGPIPE, SIG_IGN);  // a write to an app that has ended fails instead
    int toApp[2], fromApp[2];
    if (::pipe(toApp) != 0 || ::pipe(fromApp) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toApp[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromApp[1], 1);
    posix_spawn_file_actions_addclose(&actions, toApp[1]);
    posix_spawn_file_actions_addclose(&actions, fromApp[0]);
    std::vector<std::string> args = {exe, "--headless", "--data-dir", dataDir.string()};
    if (fast) args.push_back("--fast");
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--script", "-"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toApp[0]);
    ::close(fromApp[1]);
    if (rc != 0) {
      m_pid = -1;
      ::close(toApp[1]);
      ::close(fromApp[0]);
      return false;
    }
    m_in = toApp[1];
    m_out = ::fdopen(fromApp[0], "r");
    return m_out != nullptr;
  }

  // Runs one step; true when the driver answered "ok". `failure` gets what it answered otherwise.
  bool Step(const std::string& step, std::string* failure = nullptr) {
    std::string reply;
    if (!Send(step)) return Fail(failure, "the app is gone");
    while (ReadLine(reply)) {
      if (reply.rfind("ok ", 0) == 0) return true;
      if (!reply.empty() && reply[0] == '{') continue;
      return Fail(failure, reply);
    }
    return Fail(failure, "the app ended");
  }

  // The scene tree ("dump -").
  std::optional<nlohmann::json> Dump() {
    std::string line;
    if (!Send("dump -")) return std::nullopt;
    std::optional<nlohmann::json> tree;
    while (ReadLine(line)) {
      if (!line.empty() && line[0] == '{') {
        tree = nlohmann::json::parse(line, nullptr, false);
        continue;
      }
      if (line.rfind("ok ", 0) == 0) return tree;
      return std::nullopt;
    }
    return std::nullopt;
  }

  // Ends the script (end of input) and returns the exit status.
  int Finish() {
    if (m_in >= 0) ::close(m_in);
    m_in = -1;
    if (m_out) std::fclose(m_out);
    m_out = nullptr;
    int status = 0;
    if (m_pid <= 0 || ::waitpid(m_pid, &status, 0) != m_pid) return -1;
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static bool Fail(std::string* failure, const std::string& why) {
    if (failure) *failure = why;
    return false;
  }
  bool Send(const std::string& step) {
    std::string line = step + "\n";
    return m_in >= 0 && ::write(m_in, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  }
  bool ReadLine(std::string& line) {
    line.clear();
    if (!m_out) return false;
    int c;
    while ((c = std::fgetc(m_out)) != EOF) {
      if (c == '\n') return true;
      line.push_back(static_cast<char>(c));
    }
    return !line.empty();
  }

  pid_t m_pid = -1;
  int m_in = -1;
  FILE* m_out = nullptr;
};

}  // namespace testsupport
