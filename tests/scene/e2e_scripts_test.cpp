// Headless runs of the app driven by tests/e2e/main_menu.script and languages.script: the scripts
// assert the texts, ticks and markers; here the screenshots show the menu's flag following the
// language.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_script.h"

using testsupport::Shot;

namespace {

int RunScript(const std::filesystem::path& dir, const std::string& name) {
  const std::string script = testsupport::E2eScript(name, dir);
  if (script.empty()) return -1;
  std::ofstream(dir / name) << script;
  std::ofstream(dir / "settings.json") << R"({"adsSdk": {"delayMs": 20}})";
  return testsupport::RunHeadless(dir, dir / name, {"--settings", (dir / "settings.json").string()});
}

struct PagesScript : ::testing::Test {
  testsupport::ScratchDir scratch;
};

// The average colour of the upper left quarter of the flag on the menu's language button (top right,
// or top left in a right-to-left language, where the flag itself is not mirrored): white for Japan,
// blue and white for the United Kingdom, green for Saudi Arabia.
engine::Rgba Flag(const engine::Picture& shot, bool rightToLeft = false) {
  long r = 0, g = 0, b = 0, n = 0;
  const int left = rightToLeft ? 70 : 924;
  for (int y = 76; y < 96; ++y)
    for (int x = left; x < left + 22; ++x) {
      engine::Rgba p = shot.GetPixel(x, y);
      r += p.r;
      g += p.g;
      b += p.b;
      ++n;
    }
  return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255};
}

}  // namespace

TEST_F(PagesScript, MainMenuSwitchesProfileAndModeAndVisitsTheAboutPage) {
  ASSERT_EQ(RunScript(scratch.path, "main_menu.script"), 0);
  for (const char* shot : {"menu.png", "mode_pop_up.png", "about.png"}) EXPECT_TRUE(Shot(scratch.path / shot)) << shot;
}

TEST_F(PagesScript, LanguagesSwitchTextsTicksAndTheMenusFlag) {
  ASSERT_EQ(RunScript(scratch.path, "languages.script"), 0);
  auto before = Shot(scratch.path / "menu_en_before.png");
  auto arabic = Shot(scratch.path / "menu_ar.png");
  auto japanese = Shot(scratch.path / "menu_ja.png");
  auto english = Shot(scratch.path / "menu_en.png");
  ASSERT_TRUE(before && arabic && japanese && english);
  const engine::Rgba sa = Flag(*arabic, true), jp = Flag(*japanese), gb = Flag(*english);
  EXPECT_GT(sa.g, sa.r + 40) << "the green flag for Arabic";
  EXPECT_GT(jp.r + jp.g + jp.b, 3 * 200) << "the white flag with a red disc for Japanese";
  EXPECT_LT(gb.r + gb.g + gb.b, 3 * 200) << "the blue, white and red flag for English";
  EXPECT_GT(gb.b, gb.g) << "the blue, white and red flag for English";
  EXPECT_EQ(Flag(*before), gb);
}
