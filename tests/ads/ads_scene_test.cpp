// The app's scene holds the advert manager with its controllers and the consent manager, and their
// start-up runs against the stand-ins: ids from the settings, one banner, both full-screen adverts
// loaded, the consent form loaded and kept.
#include "ads/ump_manager.h"
#include "app/app_settings_defaults.h"
#include "engine/ui/canvas.h"
#include "scene/app_scene.h"
#include "tests/ads/ads_fixture.h"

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
