// The app's own scene drawn offscreen for a benchmark: a scratch data folder, the default settings
// with full-screen adverts off (leaving a page goes straight on), the scene built and its switcher
// found. Benchmarks derive from it for their own steps.
#pragma once
#include "app/app_settings_defaults.h"
#include "bench/bench_support.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/player/frame_loop.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "scene/app_scene.h"
#include "ui/framework/gui_manager.h"

namespace bench {

struct AppSceneBench {
  ScratchDir dir;
  engine::Scene scene;
  engine::SurfaceRenderTarget target;
  engine::OffscreenBackend backend;
  engine::FrameLoop loop{scene, backend};
  GUIManager* gui = nullptr;

  explicit AppSceneBench(int width = 1080, int height = 1920)
      : target(width, height), backend(&engine::UiSystem::Instance(), true, width, height, &target) {
    engine::Debug::SetEcho(false);
    engine::Application::SetPersistentDataPath(dir.path);
    engine::PlayerPrefs::Reload();
    engine::Settings::LoadDefaults(app::DefaultSettingsJson(), nullptr);
    engine::Settings::Set("adsSdk.interstitial", "none");
    scene.Load(app::BuildAppScene);
    gui = scene.FindObjectOfType<GUIManager>(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(engine::FrameLoop::kFixedStep);
  }
  Page* Shown() const { return gui->currentPage.get(); }
};

}  // namespace bench
