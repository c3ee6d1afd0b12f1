// The app's scene holds the advert manager with its controllers and the consent manager, and their
// start-up runs against the stand-ins: ids from the settings, one banner, both full-screen adverts
// loaded, the consent form loaded and kept.
#include "ads/ump_manager.h"
#include "app/app_settings_defaults.h"
#include "core/app.h"
#include "localisation/i18n.h"
#include "promo/banners_manager.h"
#include "scene/services_scene.h"
#include "engine/ui/canvas.h"
#include "scene/app_scene.h"
#include "tests/ads/ads_fixture.h"
#include "tests/support/wait.h"

namespace sdk = engine::sdk;

TEST_F(AdsTest, AppSceneStartsAdvertsAndConsentAgainstTheStandIns) {
  std::string error;
  ASSERT_TRUE(engine::Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) << error;
  engine::Settings::Set("adsSdk.delayMs", 0);
  engine::Scene appScene;
  engine::NullBackend none;
  engine::FrameLoop appLoop(appScene, none);
  appScene.Load(app::BuildAppScene);
  for (int i = 0; i < 10; ++i) {
    sdk::SdkDispatcher::WaitIdle();
    appLoop.RunFrame(engine::FrameLoop::kFixedStep);
  }
  AdsManager* m = AdsManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().Path(), "Services/AdsManager");
  EXPECT_EQ(m->type, AdsType::Android);
  EXPECT_TRUE(m->fullScreenAd);
  EXPECT_TRUE(m->rewardedAd);
  ASSERT_TRUE(m->_bannerView);
  EXPECT_EQ(m->_bannerView->adUnitId(), "standin-android-banner");
  EXPECT_TRUE(m->fullScreenAd->adLoaded);
  EXPECT_TRUE(m->rewardedAd->adLoaded);
  ASSERT_TRUE(m->loader);
  EXPECT_FALSE(m->loader->activeSelf());
  EXPECT_TRUE(m->loader->GetComponent<engine::Canvas>());

  UmpManager* ump = appScene.FindObjectOfType<UmpManager>(true);
  ASSERT_NE(ump, nullptr);
  EXPECT_EQ(ump->gameObject().Path(), "Services/UmpManager");
  EXPECT_TRUE(ump->consentForm());
  EXPECT_FALSE(sdk::AdOverlay::consentFormShown());
  EXPECT_TRUE(sdk::AdOverlay::bannerShown());
  EXPECT_TRUE(appScene.FindPath("AdsSdkOverlay/Banner")->activeInHierarchy());

  // A reload keeps the one manager (and its banner).
  appScene.ReloadFirstScene();
  appLoop.RunFrame(engine::FrameLoop::kFixedStep);
  appLoop.RunFrame(engine::FrameLoop::kFixedStep);
  EXPECT_EQ(appScene.FindObjectsOfType<AdsManager>(true).size(), 1u);
  EXPECT_EQ(AdsManager::Instance(), m);
  EXPECT_EQ(sdk::detail::counters().bannerLoads, 1);
}

namespace {
// The app's scene with a stand-in main menu wired to the services, as the menu's builder does.
void BuildWithMenu(engine::Scene& s) {
  app::BuildAppScene(s);
  engine::Object* menu = s.CreateObject("FakeMenu");
  auto* fake = menu->AddComponent<FakeMenu>();
  engine::Object* more = s.CreateObject("MoreAppsBtn", menu);
  engine::Object* share = s.CreateObject("ShareBtn", menu);
  AdsManager::Instance()->SetMainMenu(fake);
  BannersManager::Instance()->SetMoreAppsButtons({engine::Ref<engine::Object>(more)});
  BannersManager::Instance()->SetShareButtons({engine::Ref<engine::Object>(share)});
}
}  // namespace

TEST_F(AdsTest, ThreeReloadsKeepOneOfEachServiceAndWireTheNewMenu) {
  std::string error;
  ASSERT_TRUE(engine::Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) << error;
  engine::Settings::Set("adsSdk.delayMs", 0);
  engine::Settings::Set("promo.probeUrl", "http://127.0.0.1:1/");  // refused at once: offline
  engine::Scene appScene;
  engine::NullBackend none;
  engine::FrameLoop appLoop(appScene, none);
  appScene.Load(BuildWithMenu);
  App* app = App::instance;
  BannersManager* banners = BannersManager::Instance();
  AdsManager* ads = AdsManager::Instance();
  ASSERT_TRUE(app && banners && ads);
  // With nothing to offer, the start-up hides the more-apps and share buttons.
  banners->SetDefaultAndroidBanners({});
  banners->SetDefaultShare("");
  // The catalogue's run ends when the refused probe comes back from the network thread.
  int frames = 0;
  auto ended = [&] { return frames >= 5 && !banners->isRunning(); };
  ASSERT_TRUE(testutil::FramesUntil(ended, [&] {
    sdk::SdkDispatcher::WaitIdle();
    appLoop.RunFrame(engine::FrameLoop::kFixedStep);
    ++frames;
  }));
  EXPECT_FALSE(appScene.FindPath("FakeMenu/MoreAppsBtn")->activeSelf());

  for (int reload = 0; reload < 3; ++reload) {
    appScene.ReloadFirstScene();
    appLoop.RunFrame(engine::FrameLoop::kFixedStep);
    appLoop.RunFrame(engine::FrameLoop::kFixedStep);
  }
  EXPECT_EQ(appScene.FindObjectsOfType<App>(true).size(), 1u);
  EXPECT_EQ(appScene.FindObjectsOfType<I18N>(true).size(), 1u);
  EXPECT_EQ(appScene.FindObjectsOfType<AdsManager>(true).size(), 1u);
  EXPECT_EQ(appScene.FindObjectsOfType<BannersManager>(true).size(), 1u);
  EXPECT_EQ(App::instance, app);
  EXPECT_EQ(AdsManager::Instance(), ads);
  EXPECT_EQ(BannersManager::Instance(), banners);
  int servicesRoots = 0;
  for (const auto& r : appScene.roots()) servicesRoots += r->name() == "Services";
  EXPECT_EQ(servicesRoots, 1);

  // The managers hold the newest menu and its buttons, and ran their rules on them.
  auto menus = appScene.FindObjectsOfType<FakeMenu>(true);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(ads->mainMenu.get(), menus[0]);
  // Adverts are shown: the new menu was told, at once, to keep its remove-adverts button on.
  ASSERT_FALSE(menus[0]->calls.empty());
  EXPECT_EQ(menus[0]->calls, std::vector<bool>(menus[0]->calls.size(), true));
  EXPECT_FALSE(appScene.FindPath("FakeMenu/MoreAppsBtn")->activeSelf());
  EXPECT_FALSE(appScene.FindPath("FakeMenu/ShareBtn")->activeSelf());
}
