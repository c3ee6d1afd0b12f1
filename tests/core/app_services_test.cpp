// The controller with the services it talks to in the scene: a translation service (the language a
// profile switch applies, the language new profiles take) and a banner catalogue (downloaded again
// when the app comes back to the foreground).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "localisation/i18n.h"
#include "promo/banners_manager.h"
#include "tests/core/app_fixture.h"
#include "tests/support/profiles.h"
#include "tests/support/wait.h"

namespace {

class AppWithServices : public AppSceneTest {
 protected:
  // The scene of the app in small: the translation service first (the controller asks it for the
  // language of new profiles while it is created), then the controller, then the banner catalogue.
  App* StartWithServices(bool withBanners = false) {
    scene = std::make_unique<engine::Scene>();
    loop = std::make_unique<engine::FrameLoop>(*scene, backend);
    scene->CreateObject("I18N")->AddComponent<I18N>(TextAsset::FromText("t.csv", "Key,EN,PL,DE,FR\n^a,a,b,c,d\n"));
    App* app = scene->CreateObject("App")->AddComponent<App>();
    if (withBanners) banners = scene->CreateObject("Banners")->AddComponent<BannersManager>();
    Frame();
    return app;
  }
  static LanguageCode Language() { return I18N::instance()->GetCurrentLanguage(); }
  // A profile whose allowed questions (1..10 by 1..10) are all learned: progress 100 %.
  static User Learned(const std::string& nick, LanguageCode lang) {
    User u = NewProfile(nick);
    u.langCode = lang;
    for (int a = 1; a <= 10; ++a)
      for (int b = 1; b <= 10; ++b) (*u.multiplicationSeries)(a, b) = 5;
    return u;
  }

  BannersManager* banners = nullptr;
};

}  // namespace

TEST_F(AppWithServices, ProfileSwitchAppliesTheProfilesLanguageAndItsProgress) {
  engine::PlayerPrefs::SetInt("secondLegacySave", 0);
  engine::PlayerPrefs::SetInt("loadLegacySave", 0);
  engine::PlayerPrefs::SetString(I18N::GAME_LANG, "EN");
  Store().SaveSync("DefaultUser", NewProfile("DefaultUser"));
  Store().SaveSync("User_2", Learned("User_2", LanguageCode::PL));
  App* app = StartWithServices();
  ASSERT_EQ(Language(), LanguageCode::EN);
  EXPECT_FALSE(app->GetLearnWrittenAnswer());

  app->ChangeCurrentUser(1);
  EXPECT_EQ(Language(), LanguageCode::PL);
  EXPECT_TRUE(app->GetLearnWrittenAnswer()) << "progress 100 % is past the profile's 50 %";
  app->ChangeCurrentUser(0);
  EXPECT_EQ(Language(), LanguageCode::EN);
  EXPECT_FALSE(app->GetLearnWrittenAnswer());
  app->WaitForPendingSaves();
  EXPECT_EQ(Stored("User_2").langCode, LanguageCode::PL);
}

TEST_F(AppWithServices, NewProfilesTakeTheCurrentLanguage) {
  engine::PlayerPrefs::SetInt("secondLegacySave", 0);
  engine::PlayerPrefs::SetInt("loadLegacySave", 0);
  engine::PlayerPrefs::SetString(I18N::GAME_LANG, "DE");
  App* app = StartWithServices();
  ASSERT_EQ(Language(), LanguageCode::DE);
  for (const char* name : {"DefaultUser", "User_2", "User_5"})
    EXPECT_EQ(Stored(name).langCode, LanguageCode::DE) << name;

  // One made on a switch, for a profile whose file has gone.
  I18N::instance()->setLanguage(LanguageCode::FR);
  std::filesystem::remove(UsersDir() + "/User_4.bin.gz");
  app->ChangeCurrentUser(3);
  EXPECT_EQ(app->GetCurrentUserProfile().langCode, LanguageCode::FR);
  EXPECT_EQ(Language(), LanguageCode::FR);
  app->WaitForPendingSaves();
  EXPECT_EQ(Stored("User_4").langCode, LanguageCode::FR);
}

// The catalogue's start-up runs again when the app comes back after the main menu sent it away, and
// only then. Each run shows the banners once at its start.
TEST_F(AppWithServices, ReturningToTheForegroundAfterExitDownloadsBannersAgain) {
  engine::Settings::Set("promo.probeUrl", "http://127.0.0.1:1/");  // no network: each run ends quickly
  App* app = StartWithServices(true);
  // The refused probe comes back from the network thread: wait for it, not for a number of frames.
  auto settled = [this] { return banners->bannersManagerStatus() != ConnectionStatus::INITIALIZING; };
  ASSERT_TRUE(testutil::FramesUntil(settled, [this] { Frame(); }));
  int shown = 0;
  banners->OnBannersToViewUpdated.Add([&] { ++shown; });

  engine::Application::NotifyPause(true);
  engine::Application::NotifyPause(false);  // not sent away by the menu: nothing
  Frame();
  EXPECT_EQ(shown, 0);
  EXPECT_NE(banners->bannersManagerStatus(), ConnectionStatus::INITIALIZING);

  app->AppExit = true;
  engine::Application::NotifyPause(true);
  EXPECT_TRUE(app->AppExit);
  engine::Application::NotifyPause(false);
  EXPECT_FALSE(app->AppExit);
  Frame();
  EXPECT_GE(shown, 1);
}
