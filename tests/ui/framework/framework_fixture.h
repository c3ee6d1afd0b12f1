// A scene with a frame loop for the screen framework's tests, and a way to press keys in a frame.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/backend.h"
#include "engine/render/screen.h"
#include "engine/player/frame_loop.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/temp_dir.h"

// A scratch data directory for one test, so that preferences and profiles written by the components
// stay with it. It is declared before the scene in the fixture, so it is restored only after the
// scene's components are gone.
class ScratchDataDir {
 public:
  ScratchDataDir() {
    engine::Application::SetPersistentDataPath(m_dir.path());
    engine::PlayerPrefs::Reload();
  }
  ~ScratchDataDir() {
    engine::PlayerPrefs::Reload();
    engine::Application::SetPersistentDataPath("");
  }
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;

 private:
  testutil::TempDir m_dir;
};

class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest() {
    engine::Time::Reset();
    engine::Input::ResetInputAxes();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    loop.AddBeginFrameHook([this] {
      for (engine::KeyCode k : m_taps) {
        engine::Input::FeedKey(k, true);
        engine::Input::FeedKey(k, false);
      }
      m_taps.clear();
    });
  }
  ~FrameworkTest() override {
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) loop.RunFrame(engine::FrameLoop::kFixedStep);
  }
  // The key goes down and is released in the next frame.
  void TapNextFrame(engine::KeyCode key) { m_taps.push_back(key); }

  // An object with a rectangle that fills its parent's.
  engine::Object* UiObject(const std::string& name, engine::Object* parent, bool active = true) {
    engine::Object* o = scene.CreateObject(name, parent, active);
    o->AddComponent<engine::RectTransform>()->FillParent();
    return o;
  }
  // A screen-space root as big as the screen, its centre at the screen's centre.
  engine::Object* CanvasRoot(int width, int height) {
    engine::Screen::SetSize(width, height);
    engine::Object* o = scene.CreateObject("Canvas");
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {static_cast<float>(width), static_cast<float>(height)};
    rt->anchoredPosition = {width / 2.0f, height / 2.0f};
    return o;
  }

  ScratchDataDir dataDir;
  engine::Scene scene;
  engine::NullBackend backend;
  engine::FrameLoop loop{scene, backend};

 private:
  std::vector<engine::KeyCode> m_taps;
};
