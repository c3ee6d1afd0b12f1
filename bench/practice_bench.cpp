// The question rhythm of the lesson and the test, on the app's own scene drawn offscreen at
// 1080 x 1920 (per-frame steps, layout, software drawing):
//   - the next lesson question: the page's copy, its set-up and its first frame, beside a plain changed
//     frame of the same page (one text changed);
//   - one frame of the test's slide to the next question.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/app_scene_bench.h"
#include "core/app.h"
#include "core/page_names.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/player/frame_loop.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "scene/app_scene.h"
#include "ui/framework/gui_manager.h"
#include "ui/practice/learn.h"

namespace {
using namespace engine;

struct AppScene : bench::AppSceneBench {
  AppScene() { Frames(60); }
  void Go(const std::string& page, AnimationDirection d) {
    Shown()->ChangePage(page, d);
    Frames(1);
    while (gui->animate) Frames(1);
  }
};

void BM_LessonNextQuestionCopyAndFirstFrame(benchmark::State& state) {
  AppScene s;
  App::instance->StartLearn();
  App::instance->CreateRandom(1);
  s.Go(page_name::kLearn, AnimationDirection::LEFT);
  for (auto _ : state) {
    state.PauseTiming();
    App::instance->StartLearn();  // a full pool, so that every copy shows a question
    state.ResumeTiming();
    s.Shown()->ChangePage(page_name::kLearn, AnimationDirection::NONE);  // what NextQuestion asks for
    s.loop.RunFrame(FrameLoop::kFixedStep);                              // the copy's first frame, drawn
    state.PauseTiming();
    s.Frames(1);  // the switcher retires the old copy
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LessonNextQuestionCopyAndFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LessonChangedFrame(benchmark::State& state) {
  AppScene s;
  App::instance->StartLearn();
  App::instance->CreateRandom(1);
  s.Go(page_name::kLearn, AnimationDirection::LEFT);
  Text* counter = s.Shown()->gameObject().FindInChildren("sessionNumber")->GetComponent<Text>();
  int i = 0;
  for (auto _ : state) {
    counter->SetText(std::to_string(++i % 2 ? 3 : 4));  // a changed frame: drawn in full
    s.loop.RunFrame(FrameLoop::kFixedStep);
  }
}
BENCHMARK(BM_LessonChangedFrame)->Unit(benchmark::kMillisecond);

void BM_TestSlideFrame(benchmark::State& state) {
  AppScene s;
  App::instance->StartTest();
  App::instance->CreateRandom(1);
  s.Go(page_name::kTest, AnimationDirection::LEFT);
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    App::instance->StartTest();  // a full pool, so that every copy shows a question
    state.ResumeTiming();
    s.Shown()->ChangePage(page_name::kTest, AnimationDirection::LEFT);  // the next question slides in
    s.Frames(1);
    ++frames;
    while (s.gui->animate) {
      s.Frames(1);
      ++frames;
    }
  }
  // Frames per slide; the time of one slide frame is the iteration's time divided by it.
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TestSlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
