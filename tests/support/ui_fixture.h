// A small UI world for tests: a scene with one canvas on a 1080 x 1920 offscreen screen, a frame loop
// whose backend records what it would draw, and helpers for taps through the real input path.
#pragma once
#include <gtest/gtest.h>

#include "engine/render/input_queue.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/player/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"

namespace uitest {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InputQueue::Clear();
    engine::EventSystem::Reset();
  }
  void TearDown() override {
    engine::InputQueue::Clear();
    engine::EventSystem::Reset();
  }
  // Builds the scene: `build` gets the canvas object.
  template <class F>
  void Load(F build) {
    scene.Load([&](engine::Scene& s) {
      canvas = engine::ui::CreateCanvas(s);
      build(canvas);
    });
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) loop.RunFrame(engine::FrameLoop::kFixedStep);
  }
  void Pointer(engine::PointerEvent::Type type, engine::Vector2 p) { engine::InputQueue::PushPointer({type, p}); }
  void Tap(engine::Vector2 p) {
    Pointer(engine::PointerEvent::Type::Down, p);
    Pointer(engine::PointerEvent::Type::Up, p);
    Frame();
  }
  void TapCenter(engine::RectTransform* rt) { Tap(rt->worldRect().center()); }

  engine::Scene scene;
  engine::RecordingRenderTarget recording;
  engine::OffscreenBackend backend{&engine::UiSystem::Instance(), true, 1080, 1920, &recording};
  engine::FrameLoop loop{scene, backend};
  engine::Object* canvas = nullptr;
};

}  // namespace uitest
