// One frame of the gallery (per-frame steps, layout, drawing offscreen at 1080 x 1920), when something
// changed and when nothing did (then only the per-frame steps run), beside the baseline of clearing and presenting an empty canvas; the
// heap allocations of an idle frame (counted by this program's operator new); and the frames of a page
// slide drawn by the software renderer at 540 x 960 (the window's size) against the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/player/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "demo/framework_demo_scene.h"
#include "demo/gallery_scene.h"
#include "ui/framework/gui_manager.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Not inlined: where g++ inlines these it pairs free() with operator new and warns.
__attribute__((noinline)) void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace engine;

struct Gallery {
  Scene scene;
  SurfaceRenderTarget target{1080, 1920};
  OffscreenBackend backend{&UiSystem::Instance(), true, 1080, 1920, &target};
  FrameLoop loop{scene, backend};
  Image* bar = nullptr;
  Gallery() {
    scene.Load(app::BuildGalleryScene);
    for (int i = 0; i < 60; ++i) loop.RunFrame(FrameLoop::kFixedStep);
    bar = scene.Find("Bar")->GetComponent<Image>();
  }
};

void BM_ClearAndPresent(benchmark::State& state) {
  SurfaceRenderTarget target(1080, 1920);
  DrawList empty;
  empty.width = 1080;
  empty.height = 1920;
  empty.clearColor = Color(0.95f, 0.96f, 0.98f);
  for (auto _ : state) {
    target.Draw(empty, 0, 0);
    target.Present();
  }
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameChanged(benchmark::State& state) {
  Gallery g;
  int frame = 0;
  for (auto _ : state) {
    g.bar->fillAmount = (frame++ % 2) ? 0.6f : 0.7f;  // a changed frame: drawn in full
    g.loop.RunFrame(FrameLoop::kFixedStep);
  }
  state.counters["drawn"] = g.backend.framesDrawn();
}
BENCHMARK(BM_GalleryFrameChanged)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameUnchanged(benchmark::State& state) {
  Gallery g;
  int before = g.backend.framesDrawn();
  long allocations = 0;
  for (auto _ : state) {
    long start = g_allocations.load(std::memory_order_relaxed);
    g.loop.RunFrame(FrameLoop::kFixedStep);
    allocations += g_allocations.load(std::memory_order_relaxed) - start;
  }
  state.counters["drawn"] = g.backend.framesDrawn() - before;
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_GalleryFrameUnchanged)->Unit(benchmark::kMicrosecond);

// The framework demo's pages slide back and forth at the app's speed; every frame of a slide is drawn by
// SDL's software renderer at 540 x 960. `budget` is the mean frame time over the 60 Hz budget (below 1:
// the slide keeps the frame rate) and `worst_budget` the slowest frame's.
void BM_SlideFramesSoftware540x960(benchmark::State& state) {
  Scene scene;
  SurfaceRenderTarget target{540, 960};
  OffscreenBackend backend{&UiSystem::Instance(), true, 540, 960, &target};
  FrameLoop loop{scene, backend};
  scene.Load(app::BuildFrameworkDemoScene);
  for (int i = 0; i < 30; ++i) loop.RunFrame(FrameLoop::kFixedStep);
  Object* gui = scene.Find("GUI");
  GUIManager* manager = gui ? gui->GetComponent<GUIManager>() : nullptr;
  if (!manager) {
    state.SkipWithError("no page switcher in the demo scene");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double total = 0, worst = 0;
  int64_t frames = 0;
  bool toLesson = true;
  for (auto _ : state) {
    manager->ChangePage(toLesson ? "LESSON" : "START", toLesson ? AnimationDirection::LEFT : AnimationDirection::RIGHT);
    toLesson = !toLesson;
    // At 3 screen widths per second a slide lasts 20 frames; 24 covers it and its end.
    for (int i = 0; i < 24; ++i) {
      auto start = Clock::now();
      loop.RunFrame(FrameLoop::kFixedStep);
      double t = std::chrono::duration<double>(Clock::now() - start).count();
      total += t;
      worst = std::max(worst, t);
      ++frames;
    }
  }
  const double budget = 1.0 / 60.0;
  state.counters["budget"] = total / static_cast<double>(std::max<int64_t>(1, frames)) / budget;
  state.counters["worst_budget"] = worst / budget;
  state.counters["drawn"] = backend.framesDrawn();
}
BENCHMARK(BM_SlideFramesSoftware540x960)->Unit(benchmark::kMillisecond);

}  // namespace
