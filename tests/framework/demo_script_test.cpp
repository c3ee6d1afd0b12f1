// The framework demo scene driven by the automation driver in a headless run of the app, with
// screenshots of the question dialog and of the start page.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/picture.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the same environment.
extern char** environ;

namespace {
// A file that cannot be opened gives an empty string, not an error, so callers have to check what
// they get.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first argument must be the path of the program, as posix_spawn does not search PATH. The
// result is the exit code, or -1 if the program could not be started or waited for, or was ended
// by a signal.
int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which outlive the child because the function waits
  // for it.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Cleans up even when an ASSERT leaves the test early. The error code overload keeps a failed
// removal from throwing out of the destructor.
struct ScratchDir {
  std::filesystem::path path;
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

std::optional<engine::Picture> Shot(const std::filesystem::path& file) {
  const std::string png = ReadFile(file);
  return engine::Picture::Decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
}

// Ranges from 0 to 765, so a difference of 150 is an average of 50 per channel.
int Brightness(engine::Rgba c) { return c.r + c.g + c.b; }

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(FrameworkDemoScript, SlideSelfCopyAndDialogAnsweredByTheBackKey) {
  // mkdtemp writes the final name over the X characters in place, so pattern holds the real
  // directory afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "tt_demo_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const ScratchDir scratch{pattern};
  const std::filesystem::path& dir = scratch.path;

  std::string script = ReadFile(std::filesystem::path(TT_SOURCE_DIR) / "tests/e2e/framework_demo.script");
  ASSERT_FALSE(script.empty());
  for (size_t at = script.find("OUT/"); at != std::string::npos; at = script.find("OUT/", at)) {
    // Only the three letters are replaced and the slash stays: "OUT/start.png" becomes the
    // directory followed by "/start.png".
    script.replace(at, 3, dir.string());
  }
  const auto scriptPath = dir / "demo.script";
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before the program starts.
  std::ofstream(scriptPath) << script;

  const int status = RunProgram({TT_TIMESTABLES_EXE, "--headless", "--fast", "--demo", "framework", "--data-dir",
                          (dir / "data").string(), "--script", scriptPath.string()});
  EXPECT_EQ(status, 0);

  // One lesson page after the copy replaced the first one.
  const std::string tree = ReadFile(dir / "after_copy.json");
  EXPECT_EQ(Count(tree, "\"LESSON\""), 1u) << tree.substr(0, 400);

  auto question = Shot(dir / "question.png");
  auto start = Shot(dir / "start.png");
  ASSERT_TRUE(question && start);
  // The pixel positions below hold only for this size.
  ASSERT_EQ(start->width(), 1080);
  ASSERT_EQ(start->height(), 1920);
  // The question dims the page beneath it.
  EXPECT_LT(Brightness(question->GetPixel(20, 20)), Brightness(start->GetPixel(20, 20)) - 150);
  // The bar (800 wide from x = 140, 660 from the top) is filled to 75: green at 60 %, grey at 95 %.
  const engine::Rgba filled = start->GetPixel(140 + 480, 660);
  const engine::Rgba empty = start->GetPixel(140 + 760, 660);
  EXPECT_GT(filled.g, filled.r + 60) << int(filled.r) << "," << int(filled.g) << "," << int(filled.b);
  EXPECT_LT(std::abs(empty.g - empty.r), 30) << int(empty.r) << "," << int(empty.g) << "," << int(empty.b);
}
