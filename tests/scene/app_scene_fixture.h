// The app's whole scene, headless, in a fresh data directory with the built-in settings and the advert
// stand-ins answering at once; frames are stepped by the test, keys and taps fed through the real input
// path.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app_settings_defaults.h"
#include "core/app.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/platform/url_opener.h"
#include "engine/render/backend.h"
#include "engine/render/input_feed.h"
#include "engine/player/frame_loop.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_dispatcher.h"
#include "localisation/i18n.h"
#include "scene/app_scene.h"
#include "tests/support/temp_dir.h"
#include "ui/framework/gui_manager.h"

class AppSceneTest : public ::testing::Test {
 protected:
  // Feeds the keys the test queued at the next frame's input step, as a window would; draws through
  // `drawTo` when a test gives one, which then also takes the pointer input.
  class KeyBackend : public engine::NullBackend {
   public:
    std::vector<std::pair<engine::KeyCode, bool>> pending;
    std::vector<std::pair<engine::Vector2, bool>> pointer;  // presses (true) and releases at world points
    engine::Backend* drawTo = nullptr;
    bool PumpEvents() override {
      for (auto [key, down] : pending) engine::Input::FeedKey(key, down);
      pending.clear();
      if (!pointer.empty() && engine::Scene::Current()) {
        for (auto [at, down] : pointer) engine::InputFeed::PointerButton(at, down);
        pointer.clear();
        engine::UiSystem::Instance().HandleInput(*engine::Scene::Current(), 1080, 1920);
      }
      if (drawTo) drawTo->PumpEvents();  // pointer input, hit-tested against the frame drawn there
      return true;
    }
    void Render(engine::Scene& scene) override {
      if (drawTo) drawTo->Render(scene);
    }
  };

  void SetUp() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    engine::Application::SetPersistentDataPath(dir.path());
    engine::PlayerPrefs::Reload();
    engine::MainThread::Clear();
    engine::sdk::ResetStandIns();
    engine::Time::Reset();
    std::string error;
    ASSERT_TRUE(engine::Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) << error;
    engine::Settings::Set("adsSdk.delayMs", 0);
    // The banner catalogue's network probe goes to a closed local port: the tests stay on this machine
    // and the catalogue's start-up ends offline at once.
    engine::Settings::Set("promo.probeUrl", "http://127.0.0.1:9/");
    engine::UrlOpener::SetHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    BeforeLoad();
    scene.Load(app::BuildAppScene);
    Frames(10);
  }
  // Runs after the settings are set up and before the scene is built (settings a test changes for the
  // scene's start).
  virtual void BeforeLoad() {}
  void TearDown() override {
    if (App::instance) App::instance->WaitForPendingSaves();
    engine::UrlOpener::SetHandler(nullptr);
    engine::sdk::ResetStandIns();
    engine::MainThread::Clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::sdk::SdkDispatcher::WaitIdle();
      loop.RunFrame(engine::FrameLoop::kFixedStep);
    }
  }
  // The phone's back key: down in one frame, released in the next.
  void Back() {
    keys.pending.push_back({engine::KeyCode::Escape, true});
    Frames(1);
    keys.pending.push_back({engine::KeyCode::Escape, false});
    Frames(1);
  }
  // A finger's tap at `at` (world pixels) through the real hit test: down in one frame, up in the next.
  void TapAt(engine::Vector2 at) {
    keys.pointer.push_back({at, true});
    Frames(1);
    keys.pointer.push_back({at, false});
    Frames(1);
  }
  engine::Object* Find(const std::string& path) const { return scene.FindPath(path); }
  engine::Object* PageObject(const std::string& name) const { return Find("Canvas/GUI/Pages/" + name); }
  GUIManager* Switcher() const { return Find("Canvas/GUI")->GetComponent<GUIManager>(); }
  std::string CurrentPage() const {
    Page* p = Switcher()->currentPage.get();
    return p ? p->gameObject().name() : std::string();
  }
  // Lets a page change slide to its end (a slide lasts a third of a second).
  void Settle() { Frames(40); }

  testutil::TempDir dir;
  engine::Scene scene;
  KeyBackend keys;
  engine::FrameLoop loop{scene, keys};
  std::vector<std::string> opened;
};
