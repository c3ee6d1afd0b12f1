// The app's scene holds the translation service with the shipped file, and a run of the app chooses
// the language from the system's at the first start and stores it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/on_screen_keyboard.h"
#include "scene/app_scene.h"
#include "tests/localisation/i18n_fixture.h"

namespace {
class AppSceneI18N : public I18NFixture {};
}  // namespace

TEST_F(AppSceneI18N, SceneHoldsTheServiceWithTheShippedFile) {
  setenv("LANG", "de_DE.UTF-8", 1);
  engine::Scene appScene;
  appScene.Load(app::BuildAppScene);
  I18N* service = I18N::instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->gameObject().Path(), "Services/I18N");
  EXPECT_EQ(service->availableLangs().size(), static_cast<size_t>(LANGUAGE_CODE_COUNT));
  EXPECT_EQ(service->GetCurrentLanguage(), LanguageCode::DE);
  EXPECT_EQ(service->getValue("^next"), "Weiter");
  EXPECT_TRUE(service->useCustomFonts());
  EXPECT_EQ(appScene.FindObjectsOfType<I18N>(true).size(), 1u);
}

TEST_F(AppSceneI18N, FirstRunStoresTheSystemLanguage) {
  std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=pl_PL.UTF-8 '" + std::string(TT_TIMESTABLES_EXE) +
                        "' --headless --fast --frames 2 --data-dir '" + dir + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  engine::PlayerPrefs::Reload();
  EXPECT_EQ(engine::PlayerPrefs::GetString(I18N::GAME_LANG), "PL");
}

// The decimal pad's separator key follows the language: a comma where decimals are written with one.
TEST_F(AppSceneI18N, DecimalPadSeparatorFollowsTheLanguage) {
  engine::Scene appScene;
  appScene.Load(app::BuildAppScene);
  I18N* service = I18N::instance();
  ASSERT_NE(service, nullptr);
  const struct {
    LanguageCode code;
    const char* separator;
  } cases[] = {{LanguageCode::FR, ","}, {LanguageCode::EN, "."}, {LanguageCode::DE, ","}, {LanguageCode::JA, "."},
               {LanguageCode::PL, ","}, {LanguageCode::AR, "."}, {LanguageCode::ZH, "."}, {LanguageCode::UK, ","}};
  for (const auto& c : cases) {
    service->setLanguage(c.code);
    EXPECT_EQ(engine::OnScreenKeyboard::decimalSeparator(), c.separator) << static_cast<int>(c.code);
  }
}
