// A scene with the advert manager's object (the manager, its two controllers and a loader), the
// stand-in SDK answering without delay, a clock the test sets, and preferences in a fresh directory.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/date_save.h"
#include "ads/delete_ads_button_switch.h"
#include "ads/event_broker.h"
#include "ads/full_screen_ad_controller.h"
#include "ads/full_screen_rewaeded_ad_controller.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/render/backend.h"
#include "engine/player/frame_loop.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_dispatcher.h"
#include "tests/support/temp_dir.h"

// Stands in for the main menu's remove-adverts button.
class FakeMenu : public engine::ComponentT<FakeMenu>, public DeleteAdsButtonSwitch {
 public:
  std::vector<bool> calls;
  void SwitchOnOffDeleteAdsBtn(bool value) override { calls.push_back(value); }
};

// A headless backend that feeds keys queued by the test in the next frame, as a window would.
class KeyBackend : public engine::NullBackend {
 public:
  std::vector<std::pair<engine::KeyCode, bool>> pending;
  bool PumpEvents() override {
    for (auto [key, down] : pending) engine::Input::FeedKey(key, down);
    pending.clear();
    return true;
  }
};

inline LocalDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
  return LocalDateTime::From(DateSave{y, mo, d, h, mi, s});
}

class AdsTest : public ::testing::Test {
 protected:
  static constexpr const char* kIds =
      R"({"android":{"appId":"app","bannerId":"and-banner","rewaredId":"and-rewarded","interstitialId":"and-inter"},)"
      R"("ios":{"bannerId":"ios-banner"},"debug":{"bannerId":"dbg-banner","rewaredId":"dbg-rewarded","interstitialId":"dbg-inter"}})";

  void SetUp() override {
    engine::Application::SetPersistentDataPath(dir.path());
    engine::PlayerPrefs::Reload();
    engine::sdk::ResetStandIns();
    engine::MainThread::Clear();
    engine::Settings::Set("adsSdk", nlohmann::json::object());
    engine::Settings::Set("adsSdk.delayMs", 0);
    engine::Time::Reset();
    now = At(2026, 3, 14, 10, 0);
    AdsClock::SetSource([this] { return now; });
  }
  void TearDown() override {
    AdsClock::SetSource(nullptr);
    engine::sdk::ResetStandIns();
    engine::MainThread::Clear();
    FullScreenRewaededAdController::OnRewardGranted.Clear();
    EventBroker::GetAdBanerHeight.Clear();
  }

  static void Outcome(const char* member, const char* value) {
    engine::Settings::Set(std::string("adsSdk.") + member, value);
  }

  // Builds the manager's object as the app's scene does; `awake` false leaves it inactive so that a
  // test can change settings before the manager is created.
  AdsManager* MakeManager(AdsType type = AdsType::Android) {
    engine::Object* obj = scene.CreateObject("AdsManager", nullptr, false);
    inter = obj->AddComponent<FullScreenAdController>();
    rewarded = obj->AddComponent<FullScreenRewaededAdController>();
    AdsManager* m = obj->AddComponent<AdsManager>();
    m->type = type;
    m->idsJson = kIds;
    loaderObj = scene.CreateObject("Loader", nullptr, false);
    m->loader = loaderObj;
    menu = scene.CreateObject("Menu")->AddComponent<FakeMenu>();
    m->mainMenu = menu;
    obj->SetActive(true);
    return m;
  }

  // Runs a frame, then frames until every SDK callback has been delivered and run.
  void Pump(int maxRounds = 20) {
    Frame();
    for (int i = 0; i < maxRounds; ++i) {
      engine::sdk::SdkDispatcher::WaitIdle();
      if (engine::MainThread::Pending() == 0 && engine::sdk::SdkDispatcher::Waiting() == 0) return;
      Frame();
    }
  }
  void Frame() { loop.RunFrame(engine::FrameLoop::kFixedStep); }
  // A key pressed and released in one frame.
  void Tap(engine::KeyCode key) {
    backend.pending = {{key, true}, {key, false}};
    Frame();
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
  }

  testutil::TempDir dir;
  LocalDateTime now;
  engine::Scene scene;
  KeyBackend backend;
  engine::FrameLoop loop{scene, backend};
  FullScreenAdController* inter = nullptr;
  FullScreenRewaededAdController* rewarded = nullptr;
  engine::Object* loaderObj = nullptr;
  FakeMenu* menu = nullptr;
};
