// Headless runs of the app driven by tests/e2e/remove_ads_reward.script and remove_ads_retry.script:
// the rewarded advert watched to its reward, and the retry question when it fails to load.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/geometry.h"
#include "tests/support/run_script.h"

namespace {

struct RemoveAdsScript : ::testing::Test {
  int Run(const std::string& name, const std::string& settings) {
    const std::string script = testsupport::E2eScript(name, scratch.path);
    if (script.empty()) return -1;
    std::ofstream(scratch.path / name) << script;
    std::ofstream(scratch.path / "settings.json") << settings;
    return testsupport::RunHeadless(scratch.path, scratch.path / name,
                                    {"--settings", (scratch.path / "settings.json").string()});
  }
  // The world y of the first object named `name` in a dump.
  static std::optional<float> RectY(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name && node.contains("rect"))
      return node["rect"][1].get<float>();
    const nlohmann::json* kids = node.is_array() ? &node : (node.contains("children") ? &node["children"] : nullptr);
    if (kids)
      for (const auto& k : *kids)
        if (auto y = RectY(k, name)) return y;
    if (node.is_object() && node.contains("roots"))
      if (auto y = RectY(node["roots"], name)) return y;
    return std::nullopt;
  }
  static nlohmann::json ReadJson(const std::filesystem::path& p) {
    return nlohmann::json::parse(testsupport::ReadFile(p), nullptr, false);
  }
  testsupport::ScratchDir scratch;
};

// Probe on a closed local port: offline, no catalogue, nothing leaves the machine.
constexpr const char* kOffline = R"("promo": {"probeUrl": "http://127.0.0.1:9/"})";

TEST_F(RemoveAdsScript, TheRewardHidesTheBannerAndTheButtonAndLowersTheBottomRow) {
  ASSERT_EQ(Run("remove_ads_reward.script",
                std::string("{") + kOffline + R"(, "adsSdk": {"delayMs": 50, "rewardedSeconds": 1}})"),
            0);
  const auto before = RectY(ReadJson(scratch.path / "before.json"), "bottomBtns");
  const auto after = RectY(ReadJson(scratch.path / "after.json"), "bottomBtns");
  ASSERT_TRUE(before && after);
  EXPECT_LT(*after, *before - 35);  // down by the banner's height and the margin
  EXPECT_TRUE(testsupport::Shot(scratch.path / "remove_ads_question.png"));
}

TEST_F(RemoveAdsScript, ARewardedAdvertThatFailsShowsTheRetryQuestion) {
  ASSERT_EQ(Run("remove_ads_retry.script",
                std::string("{") + kOffline + R"(, "adsSdk": {"delayMs": 50, "rewarded": "error"}})"),
            0);
  EXPECT_TRUE(testsupport::Shot(scratch.path / "remove_ads_retry.png"));
}

}  // namespace
