// What several benchmark programs share: a scratch folder in memory where the machine has one (so that
// the disk's flush latency does not swamp the figures), and the baseline most ratios are taken against,
// a plain changed frame of the gallery drawn in full.
#pragma once
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "demo/gallery_scene.h"
#include "engine/player/frame_loop.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace bench {

// A new folder under /dev/shm (else the temporary folder); the base folder itself if none can be made.
inline std::string MakeScratchDir() {
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "tt-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return base.string();
  return pattern;
}

// A scratch folder removed with its contents at the end of its scope.
struct ScratchDir {
  std::string path = MakeScratchDir();
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The gallery drawn offscreen at 1080 x 1920 after 60 frames, with its bar, which a benchmark changes
// (or gives another picture) so that each frame is laid out and drawn.
struct GalleryBench {
  engine::Scene scene;
  engine::SurfaceRenderTarget target{1080, 1920};
  engine::OffscreenBackend backend{&engine::UiSystem::Instance(), true, 1080, 1920, &target};
  engine::FrameLoop loop{scene, backend};
  engine::Image* bar = nullptr;

  GalleryBench() {
    engine::Debug::SetEcho(false);
    scene.Load(app::BuildGalleryScene);
    for (int i = 0; i < 60; ++i) Frame();
    bar = scene.Find("Bar")->GetComponent<engine::Image>();
  }
  void Frame() { loop.RunFrame(engine::FrameLoop::kFixedStep); }
};

// The body of a BM_PlainChangedFrame: the gallery's bar changes each frame, so each is laid out and drawn.
inline void PlainChangedFrames(benchmark::State& state) {
  GalleryBench gallery;
  int frame = 0;
  for (auto _ : state) {
    gallery.bar->fillAmount = (frame++ % 2) ? 0.6f : 0.7f;
    gallery.Frame();
  }
}

}  // namespace bench
