// One frame of the gallery (per-frame steps, layout, drawing offscreen at 1080 x 1920), when something
// changed and when nothing did, beside the baseline of clearing and presenting an empty canvas.
#include <benchmark/benchmark.h>

#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/player/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "demo/gallery_scene.h"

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
  for (auto _ : state) g.loop.RunFrame(FrameLoop::kFixedStep);
  state.counters["drawn"] = g.backend.framesDrawn() - before;
}
BENCHMARK(BM_GalleryFrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
