// End-to-end runs of the app: a headless `timestables --script` run driven by an automation script
// from tests/e2e, whose OUT/ is replaced by the test's scratch directory, where the run leaves its
// screenshots and dumps.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/picture.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace testsupport {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs args[0] with `args` and waits for it, its standard output into `out` when one is given; its exit
// status, or -1 when it did not start or exit.
inline int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& out = {}) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!out.empty()) posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the app's program with `args` (a subcommand and its arguments), its standard output into `out`.
inline int RunTool(const std::vector<std::string>& args, const std::filesystem::path& out) {
  std::vector<std::string> all = {TT_TIMESTABLES_EXE};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(all, out);
}

// The right answer of a question's text ("7 x 8 = " or "56 : 8 = "), or -1 when it is not one.
inline long RightAnswerOf(const std::string& text) {
  std::istringstream in(text);
  long a = 0, b = 0;
  std::string sign;
  if (!(in >> a >> sign >> b)) return -1;
  if (sign == "x") return a * b;
  if (sign == ":" && b != 0) return a / b;
  return -1;
}

// Removes the directory with its contents at the end.
struct ScratchDir {
  testutil::TempDir dir;
  std::filesystem::path path{dir.path()};
};

// The screenshot in `file`; nothing when it is missing or not a picture.
inline std::optional<engine::Picture> Shot(const std::filesystem::path& file) {
  const std::string png = ReadFile(file);
  return engine::Picture::Decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
}

// The text of tests/e2e/`name` with every OUT/ pointing into `dir`; empty when the script is missing.
inline std::string E2eScript(const std::string& name, const std::filesystem::path& dir) {
  std::string script = ReadFile(std::filesystem::path(TT_SOURCE_DIR) / "tests/e2e" / name);
  for (size_t at = script.find("OUT/"); at != std::string::npos; at = script.find("OUT/", at)) {
    script.replace(at, 3, dir.string());
  }
  return script;
}

// Runs the app headless and fast with `options`, its data in `dir`/data, driven by `script`; returns
// the exit status.
inline int RunHeadless(const std::filesystem::path& dir, const std::filesystem::path& script,
                       const std::vector<std::string>& options) {
  std::vector<std::string> args = {TT_TIMESTABLES_EXE, "--headless", "--fast"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--script", script.string()});
  return RunProgram(args);
}

}  // namespace testsupport
