// Spoken questions, on the app's own scene drawn offscreen at 1080 x 1920 (headless: the frame loop's
// real work, software drawing, no window):
//   - from the question shown (the test's next question asked for) to its speech reaching the mixer,
//     with the frames run meanwhile, per voice; beside the same page change with reading aloud off;
//   - the longest frame while a question is synthesised on the worker, beside the longest frame of
//     the same slide with reading aloud off, against the 16.7 ms budget of 60 Hz;
//   - the test page's running frames while the worker synthesises without pause, beside the same
//     frames with the worker idle.
// The speech engine alone (synthesis and hand-off, no scene) is measured too, for the same texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/app_scene_bench.h"
#include "core/app.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/platform/speech_output.h"
#include "engine/player/frame_loop.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "localisation/i18n.h"
#include "scene/app_scene.h"
#include "ui/framework/gui_manager.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct AppScene : bench::AppSceneBench {
  AppScene() {
    Frames(60);
    App::instance->StartTest();
    App::instance->CreateRandom(1);
    Go();
  }
  ~AppScene() { SpeechOutput::Stop(); }
  // The longest frame of the next test question's slide, in ms.
  double Go() {
    App::instance->StartTest();  // a full pool, so that every copy shows a question
    double longest = 0;
    gui->currentPage.get()->ChangePage("TEST", AnimationDirection::LEFT);
    do {
      auto t0 = Clock::now();
      Frames(1);
      longest = std::max(longest, Ms(Clock::now() - t0));
    } while (gui->animate);
    return longest;
  }
  void ReadAloud(bool on) { PlayerPrefs::SetInt("readAloud_DefaultUser", on ? 1 : 0); }
  void Language(LanguageCode code) { I18N::instance()->setLanguage(code); }
};

const std::pair<LanguageCode, const char*> kLanguages[] = {{LanguageCode::EN, "en"}, {LanguageCode::DE, "de"},
                                                           {LanguageCode::JA, "ja"}, {LanguageCode::ZH, "cmn"},
                                                           {LanguageCode::AR, "ar"}, {LanguageCode::TH, "th"}};

// Question shown to first sample handed to the mixer, frames running meanwhile (manual time).
void BM_QuestionShownToSpeech(benchmark::State& state) {
  AppScene s;
  s.Language(kLanguages[state.range(0)].first);
  state.SetLabel(kLanguages[state.range(0)].second);
  s.ReadAloud(true);
  int frames = 0;
  for (auto _ : state) {
    const uint64_t before = SpeechOutput::StartedCount();
    auto t0 = Clock::now();
    App::instance->StartTest();
    s.gui->currentPage.get()->ChangePage("TEST", AnimationDirection::LEFT);
    while (SpeechOutput::StartedCount() == before) {
      s.Frames(1);
      ++frames;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    state.PauseTiming();
    while (s.gui->animate) s.Frames(1);
    SpeechOutput::Stop();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QuestionShownToSpeech)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline: the same page change with reading aloud off, to its first frame.
void BM_QuestionShownSilent(benchmark::State& state) {
  AppScene s;
  s.ReadAloud(false);
  for (auto _ : state) {
    App::instance->StartTest();
    s.gui->currentPage.get()->ChangePage("TEST", AnimationDirection::LEFT);
    s.Frames(1);
    state.PauseTiming();
    while (s.gui->animate) s.Frames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QuestionShownSilent)->Unit(benchmark::kMillisecond);

// The longest slide frame while the question is synthesised (range 1) or with reading aloud off (0).
void BM_LongestFrameOfTheSlide(benchmark::State& state) {
  AppScene s;
  s.Language(LanguageCode::DE);
  const bool speak = state.range(0) != 0;
  s.ReadAloud(speak);
  state.SetLabel(speak ? "reading aloud" : "silent");
  double longest = 0, sum = 0;
  int64_t slides = 0, overBudget = 0;
  for (auto _ : state) {
    const uint64_t before = SpeechOutput::StartedCount();
    double l = s.Go();
    longest = std::max(longest, l);
    sum += l;
    overBudget += l > 16.7;
    ++slides;
    state.PauseTiming();
    // Let the synthesis end so that each slide starts with the worker idle.
    while (speak && SpeechOutput::IsSpeaking() && SpeechOutput::StartedCount() == before) s.Frames(1);
    SpeechOutput::Stop();
    state.ResumeTiming();
  }
  state.counters["longestFrameMs"] = longest;
  state.counters["meanLongestMs"] = sum / std::max<int64_t>(1, slides);
  state.counters["slidesOverBudget"] = static_cast<double>(overBudget);
}
BENCHMARK(BM_LongestFrameOfTheSlide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The test page's running frames (its clock bar moves each frame) while the worker synthesises without
// pause (range 1: a long text spoken again as soon as the previous one reached the mixer), or with the
// worker idle (0): the longest and the mean frame.
void BM_FramesWhileSynthesising(benchmark::State& state) {
  AppScene s;
  s.ReadAloud(false);
  const bool busy = state.range(0) != 0;
  state.SetLabel(busy ? "synthesising" : "worker idle");
  const std::string text = "56 geteilt durch 8, 7 mal 8, 9 mal 9, 81 geteilt durch 9, 6 mal 7";
  double longest = 0, sum = 0;
  int64_t frames = 0, overBudget = 0, spoken = 0;
  uint64_t seen = SpeechOutput::StartedCount();
  if (busy) SpeechOutput::Speak("de", text);
  for (auto _ : state) {
    auto t0 = Clock::now();
    s.Frames(1);
    const double ms = Ms(Clock::now() - t0);
    longest = std::max(longest, ms);
    sum += ms;
    overBudget += ms > 16.7;
    ++frames;
    if (busy && SpeechOutput::StartedCount() != seen) {
      seen = SpeechOutput::StartedCount();
      ++spoken;
      SpeechOutput::Speak("de", text);
    }
  }
  SpeechOutput::Stop();
  state.counters["longestFrameMs"] = longest;
  state.counters["meanFrameMs"] = sum / std::max<int64_t>(1, frames);
  state.counters["framesOverBudget"] = static_cast<double>(overBudget);
  state.counters["textsSynthesised"] = static_cast<double>(spoken);
}
BENCHMARK(BM_FramesWhileSynthesising)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

// The speech engine alone: Speak to the clip handed to the mixer, draining the main-thread queue.
void BM_SpeakToMixer(benchmark::State& state) {
  Debug::SetEcho(false);
  const char* texts[] = {"7 times 8", "7 mal 8", "7かける8", "7乘8", "7 ضرب 8", "7 คูณ 8"};
  const char* voice = kLanguages[state.range(0)].second;
  state.SetLabel(voice);
  for (auto _ : state) {
    const uint64_t before = SpeechOutput::StartedCount();
    SpeechOutput::Speak(voice, texts[state.range(0)]);
    while (SpeechOutput::StartedCount() == before) {
      MainThread::Drain();
      std::this_thread::yield();
    }
    SpeechOutput::Stop();
  }
}
BENCHMARK(BM_SpeakToMixer)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
