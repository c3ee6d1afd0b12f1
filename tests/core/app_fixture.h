// The controller in a scene of its own, over a fresh data directory with the default settings:
// Start() creates App and runs its start step, Stored() reads a profile back from the profile store.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_settings_defaults.h"
#include "core/app.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/platform/url_opener.h"
#include "engine/render/backend.h"
#include "engine/player/frame_loop.h"
#include "engine/scene/scene.h"
#include "storage/save_manager.h"
#include "core/user_format.h"
#include "tests/support/temp_dir.h"

class AppSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(dir.path());
    engine::PlayerPrefs::Reload();
    std::string error;
    ASSERT_TRUE(engine::Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) << error;
  }
  void TearDown() override {
    scene.reset();
    engine::Application::SetRelaunchHandler(nullptr);
    engine::UrlOpener::SetHandler(nullptr);
    engine::PlayerPrefs::Reload();
    engine::Application::SetPersistentDataPath("");
  }

  App* Start() {
    scene = std::make_unique<engine::Scene>();
    loop = std::make_unique<engine::FrameLoop>(*scene, backend);
    App* app = scene->CreateObject("App")->AddComponent<App>();
    Frame();  // the start step
    return app;
  }
  void Frame() { loop->RunFrame(engine::FrameLoop::kFixedStep); }

  std::string UsersDir() const { return dir / "UsersSave"; }
  // The test's own store on the app's folder, once the writes the app has queued are done (the first
  // start writes its new profiles on the app's worker; they must not land over what a test writes).
  SaveManager<User>& Store() {
    if (App::instance) App::instance->WaitForPendingSaves();
    if (!store) store = std::make_unique<SaveManager<User>>(UsersDir());
    return *store;
  }
  // The profile as stored, after the writes the app has queued.
  User Stored(const std::string& name) {
    bool result = false;
    User u = Store().Load(name, result);
    EXPECT_TRUE(result) << name;
    return u;
  }

  testutil::TempDir dir;
  engine::NullBackend backend;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::FrameLoop> loop;
  std::unique_ptr<SaveManager<User>> store;
};
