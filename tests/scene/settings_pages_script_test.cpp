// Headless runs of the app driven by the settings pages' scripts in tests/e2e: the scripts tap, type
// and assert what the pages show; here the profiles are prepared with `timestables profile write`
// and read back with `timestables profile dump`, and the table's stars are read from its screenshot.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/run_script.h"

namespace {
namespace fs = std::filesystem;

// A new profile as the app writes it, with `series` cells ([row, col, level]) in the multiplication
// matrix.
nlohmann::json Profile(const nlohmann::json& series) {
  nlohmann::json matrix = {{"rows", 301}, {"cols", 301}, {"cells", nlohmann::json::array()}};
  nlohmann::json p = nlohmann::json::object();
  p["nick"] = "DefaultUser";
  p["langCode"] = 0;
  p["testWrittenAnswer"] = false;
  p["additionalRange"] = false;
  p["showCubes"] = true;
  p["mode"] = 1;
  p["productRangeTo"] = 90000;
  p["productRangeFrom"] = 1;
  p["factorAMinValue"] = 1;
  p["factorAMaxValue"] = 10;
  p["factorBMinValue"] = 1;
  p["factorBMaxValue"] = 10;
  p["divisionSession"] = 1;
  p["multiplicationSession"] = 4;
  p["learnWrittenAnswer"] = 50;
  p["timeForAnswer"] = 15.0;
  p["maxFactor"] = 300;
  p["multiplicationSeries"] = matrix;
  p["multiplicationSeries"]["cells"] = series;
  p["divisionSeries"] = matrix;
  p["numbersRangeFrom"] = 1;
  p["numbersRangeTo"] = 4;
  return p;
}

struct SettingsScript : ::testing::Test {
  void SetUp() override { fs::create_directories(Users()); }
  fs::path Users() const { return scratch.path / "data" / "UsersSave"; }
  // Writes DefaultUser's file before the app starts.
  void Prepare(const nlohmann::json& profile) {
    std::ofstream(scratch.path / "profile.json") << profile.dump();
    ASSERT_EQ(testsupport::RunTool({"profile", "write", (scratch.path / "profile.json").string(),
                                    (Users() / "DefaultUser.bin.gz").string()},
                                   scratch.path / "write.txt"),
              0);
  }
  int Run(const std::string& name) {
    const std::string script = testsupport::E2eScript(name, scratch.path);
    if (script.empty()) return -1;
    std::ofstream(scratch.path / name) << script;
    std::ofstream(scratch.path / "settings.json") << R"({"adsSdk": {"delayMs": 20}})";
    return testsupport::RunHeadless(scratch.path, scratch.path / name,
                                    {"--settings", (scratch.path / "settings.json").string()});
  }
  nlohmann::json Stored() {
    const fs::path out = scratch.path / "dump.json";
    EXPECT_EQ(testsupport::RunTool({"profile", "dump", (Users() / "DefaultUser.bin.gz").string()}, out), 0);
    return nlohmann::json::parse(testsupport::ReadFile(out), nullptr, false);
  }
  testsupport::ScratchDir scratch;
};

// The deep gold of a full star (the theme's kStarFull, #ae6800); an empty star is white inside.
bool Yellow(engine::Rgba p) { return p.r > 150 && p.r < 200 && p.g > 80 && p.g < 130 && p.b < 50; }
}  // namespace

TEST_F(SettingsScript, FactorRangesAreClampedCheckedAndStoredOnLeaving) {
  ASSERT_EQ(Run("settings_ranges.script"), 0);
  EXPECT_TRUE(testsupport::Shot(scratch.path / "range_error.png"));
  const nlohmann::json p = Stored();
  EXPECT_EQ(p["factorAMinValue"], 2);
  EXPECT_EQ(p["factorAMaxValue"], 7);
  EXPECT_EQ(p["factorBMinValue"], 2);
  EXPECT_EQ(p["factorBMaxValue"], 9);
}

TEST_F(SettingsScript, ResetProgressEmptiesTheSeriesAndTheMenuBar) {
  nlohmann::json cells = nlohmann::json::array();
  for (int b = 1; b <= 10; ++b) cells.push_back({3, b, 5});  // 10 of 100 questions learned: 10 %
  Prepare(Profile(cells));
  ASSERT_EQ(Run("settings_reset.script"), 0);
  const nlohmann::json p = Stored();
  EXPECT_TRUE(p["multiplicationSeries"]["cells"].empty());
  EXPECT_EQ(p["multiplicationSession"], 1);
}

TEST_F(SettingsScript, LessonSettingsAreSavedByTheStart) {
  ASSERT_EQ(Run("lesson_settings.script"), 0);
  const nlohmann::json p = Stored();
  EXPECT_EQ(p["factorBMinValue"], 3);
  EXPECT_EQ(p["factorBMaxValue"], 3);
  EXPECT_EQ(p["factorAMinValue"], 1);
  EXPECT_EQ(p["factorAMaxValue"], 10);
}

TEST_F(SettingsScript, TableOfSevenShowsTheStoredStars) {
  Prepare(Profile({{7, 3, 3}, {7, 11, 5}}));
  ASSERT_EQ(Run("table.script"), 0);
  auto shot = testsupport::Shot(scratch.path / "table7.png");
  ASSERT_TRUE(shot);
  // Row i's stars sit at y = 617 + 90 i from the top, 74 apart from x = 619.
  auto star = [&](int row, int k) { return shot->GetPixel(619 + 74 * k, 617 + 90 * row); };
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Yellow(star(3, k))) << "level 3: star " << k << " full";
  for (int k = 3; k < 5; ++k) EXPECT_FALSE(Yellow(star(3, k))) << "level 3: star " << k << " empty";
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(Yellow(star(11, k))) << "level 5: star " << k;
  EXPECT_FALSE(Yellow(star(0, 0)));
}
