// Headless runs of the app driven by the automation scripts tests/e2e/ads_banner.script and
// ads_consent.script: the banner and the consent form come up against the stand-ins, the form's
// controls answer and the debug keys work.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_script.h"

using testsupport::Shot;

namespace {
// Runs the app headless with the script `name` from tests/e2e (OUT/ replaced by `dir`) and the
// settings text; returns the exit status.
int RunScript(const std::filesystem::path& dir, const std::string& name, const std::string& settings) {
  const std::string script = testsupport::E2eScript(name, dir);
  if (script.empty()) return -1;
  std::ofstream(dir / name) << script;
  std::ofstream(dir / "settings.json") << settings;
  return testsupport::RunHeadless(dir, dir / name, {"--settings", (dir / "settings.json").string()});
}

struct ScriptRun : ::testing::Test {
  testsupport::ScratchDir scratch;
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
