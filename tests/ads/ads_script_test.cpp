// Headless runs of the app driven by the automation scripts tests/e2e/ads_banner.script and
// ads_consent.script: the banner and the consent form come up against the stand-ins, the form's
// controls answer and the debug keys work.
#include <gtest/gtest.h>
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

extern char** environ;

namespace {
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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


// Runs the app headless with the script `name` from tests/e2e (OUT/ replaced by `dir`) and the
// settings text; returns the exit status.
int RunScript(const std::filesystem::path& dir, const std::string& name, const std::string& settings) {
  std::string script = ReadFile(std::filesystem::path(TT_SOURCE_DIR) / "tests/e2e" / name);
  if (script.empty()) return -1;
  for (size_t at = script.find("OUT/"); at != std::string::npos; at = script.find("OUT/", at)) {
    script.replace(at, 3, dir.string());
  }
  std::ofstream(dir / name) << script;
  std::ofstream(dir / "settings.json") << settings;
  return RunProgram({TT_TIMESTABLES_EXE, "--headless", "--fast", "--data-dir", (dir / "data").string(), "--settings",
                     (dir / "settings.json").string(), "--script", (dir / name).string()});
}

struct ScriptRun : ::testing::Test {
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tt_ads_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch.path = pattern;
  }
  ScratchDir scratch;
};
}  // namespace

TEST_F(ScriptRun, BannerComesUpAtTheBottomAndFollowsTheDebugKeys) {
  ASSERT_EQ(RunScript(scratch.path, "ads_banner.script", R"({"adsSdk": {"delayMs": 50}})"), 0);
  auto banner = Shot(scratch.path / "banner.png");
  ASSERT_TRUE(banner);
  const engine::Rgba strip = banner->GetPixel(540, 1919 - 10);  // the strip's yellow at the bottom edge
  EXPECT_GT(strip.r, 240);
  EXPECT_GT(strip.g, 200);
  EXPECT_LT(strip.b, 100);
}

TEST_F(ScriptRun, RequiredConsentFormComesUpAtStartAndTakesTheAnswer) {
  ASSERT_EQ(RunScript(scratch.path, "ads_consent.script",
                      R"({"adsSdk": {"delayMs": 50, "consent": "required", "banner": "none"}})"),
            0);
  auto consent = Shot(scratch.path / "consent.png");
  ASSERT_TRUE(consent);
  const engine::Rgba panel = consent->GetPixel(80, 960);  // the form's white panel
  EXPECT_GT(panel.r + panel.g + panel.b, 3 * 245);
  const engine::Rgba dim = consent->GetPixel(20, 20);  // the app dimmed around it
  EXPECT_LT(dim.r + dim.g + dim.b, 3 * 120);
}
