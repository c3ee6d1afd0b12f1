// The first show of every page of the app: the frame in which a page is first opened (the tap, the
// page's creation and its first slide frame, drawn) and the slowest frame of that slide, on the app's
// scene drawn by SDL's software renderer at 540 x 960 (the window's size). A first show can be seen
// once per process only (every picture drawn stays cached), so each measurement runs in a child
// process of its own, which builds the scene, rests on the main menu and opens the page the way a
// child would, through its buttons. Two children per measurement: one that rested on the menu until
// the preparation of the pages (engine::IdleWork, PagePreparer) was done, and one with it switched
// off (what a first show cost before). After the slide a child runs a second more of frames, 10 ms
// apart when they change nothing, so that what a page makes on a worker and hands back to the main
// thread (the parents' report picture) is measured too, by the slowest frame among them that showed
// something new. Beside them, the preparation on the menu itself (its frames,
// its slowest frame, the memory it took) and the shared baseline, a plain changed frame.
//   bench_first_show_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/app_scene_bench.h"
#include "core/page_names.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/player/frame_loop.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/runtime/idle_work.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "scene/app_scene.h"
#include "ui/framework/gui_manager.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr double kBudgetMs = 1000.0 / 60.0;
// Frames a child gives an intermediate page before the next tap (half a second at 60 Hz).
constexpr int kPauseFrames = 30;
// Frames on the menu before the first tap (4 s at 60 Hz), by which the preparation is long done.
constexpr int kMenuFrames = 240;
// Frames after the page's slide in which it may still hand over work (1 s at 60 Hz), and the pause
// after each of them that changed nothing, which gives a worker the time a window's frames would.
constexpr int kLaterFrames = 60;
constexpr auto kLaterPause = std::chrono::milliseconds(10);

double ResidentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct AppScene : bench::AppSceneBench {
  AppScene() : AppSceneBench(540, 960) {}
  double TimedFrame() {
    auto start = Clock::now();
    loop.RunFrame(FrameLoop::kFixedStep);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  // Frames until the slide under way has ended.
  void FinishSlide() {
    for (int i = 0; i < 600 && gui->animate; ++i) Frames(1);
  }
};

// One step of a route: how the child leaves the shown page.
using Step = std::function<bool(AppScene&)>;

Step Tap(std::string name) {
  return [name](AppScene& s) {
    Object* o = s.Shown() ? s.Shown()->gameObject().FindInChildren(name) : nullptr;
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) return false;
    b->Press();
    return true;
  };
}

// Pages without a button to them from a page shown here (the parents' page is behind a 3-second hold,
// the results behind a whole lesson or test): the page asks for them as its own code would.
Step Ask(std::string page) {
  return [page](AppScene& s) {
    if (!s.Shown()) return false;
    s.Shown()->ChangePage(page, AnimationDirection::LEFT);
    return true;
  };
}

// The parents' page, named in its builder only.
constexpr const char* kParentsReport = "RODZICE";

struct Route {
  const char* page;
  std::vector<Step> steps;  // the last one opens the page measured
};

const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {page_name::kLanguages, {Tap("Languages")}},
      {page_name::kAppInfo, {Tap("AppInfo")}},
      {kParentsReport, {Tap("AppInfo"), Ask(kParentsReport)}},
      {page_name::kSettings, {Tap("Settings")}},
      {page_name::kLearnStart, {Tap("Learn")}},
      {page_name::kTestStart, {Tap("BeginTest")}},
      {page_name::kTables, {Tap("Tables")}},
      {page_name::kFluencyGrid, {Tap("Tables"), Tap("OpenGrid")}},
      {page_name::kLearn, {Tap("Learn"), Tap("StartBtn")}},
      {page_name::kLearnSummary, {Tap("Learn"), Tap("StartBtn"), Ask(page_name::kLearnSummary)}},
      {page_name::kTest, {Tap("BeginTest"), Tap("StartBtn")}},
      {page_name::kTestSummary, {Tap("BeginTest"), Tap("StartBtn"), Ask(page_name::kTestSummary)}},
      {page_name::kTestAnswersList, {Tap("BeginTest"), Tap("StartBtn"), Ask(page_name::kTestSummary), Tap("AnswersList")}},
  };
  return routes;
}

struct Outcome {
  double firstMs = -1;       // the tap and the page's first frame
  double worstMs = -1;       // the slowest frame of the slide that brings it in (the first included)
  double slideMs = 0;        // the slowest of the slide's later frames (the page moving in, made)
  double laterMs = 0;        // the slowest changed frame in the second after the slide (work handed back)
  double restFrames = 0;     // frames from the scene's start until no preparation waited
  double slowestRestMs = 0;  // the slowest frame on the menu that drew nothing (idle work runs in those)
  double preparedMb = 0;     // resident size before the first tap
  double ok = 0;
};

// In the child: build, rest on the menu (with or without preparation), follow the route.
Outcome Measure(const Route* route, bool prepare) {
  Outcome out;
  IdleWork::SetEnabled(prepare);
  AppScene s;
  // The menu's first second and a few more at rest, the same in both children; the preparation runs
  // in the frames among them that change nothing.
  for (int f = 0; f < kMenuFrames; ++f) {
    const double ms = s.TimedFrame();
    // The frames that run prepared work are the ones that showed nothing new.
    if (!s.backend.lastFrameChanged()) out.slowestRestMs = std::max(out.slowestRestMs, ms);
    if (out.restFrames == 0 && f >= 3 && IdleWork::Pending() == 0) out.restFrames = f + 1;
  }
  out.preparedMb = ResidentMb();
  if (!route) {
    out.ok = 1;
    return out;
  }
  for (size_t i = 0; i < route->steps.size(); ++i) {
    const bool last = i + 1 == route->steps.size();
    auto start = Clock::now();
    if (!route->steps[i](s)) return out;
    if (!last) {
      s.Frames(1);
      s.FinishSlide();
      s.Frames(kPauseFrames);
      continue;
    }
    s.loop.RunFrame(FrameLoop::kFixedStep);
    out.firstMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    out.worstMs = out.firstMs;
    for (int f = 0; f < 600 && s.gui->animate; ++f) out.slideMs = std::max(out.slideMs, s.TimedFrame());
    out.worstMs = std::max(out.firstMs, out.slideMs);
    for (int f = 0; f < kLaterFrames; ++f) {
      const double ms = s.TimedFrame();
      if (s.backend.lastFrameChanged()) {
        out.laterMs = std::max(out.laterMs, ms);
      } else {
        std::this_thread::sleep_for(kLaterPause);
      }
    }
  }
  Page* shown = s.Shown();
  out.ok = shown && shown->gameObject().name() == route->page ? 1 : 0;
  return out;
}

// Runs Measure in a child process and reads its outcome back through a pipe.
Outcome InChild(const Route* route, bool prepare) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    Outcome o = Measure(route, prepare);
    ssize_t written = ::write(fds[1], &o, sizeof o);
    ::_exit(written == static_cast<ssize_t>(sizeof o) ? 0 : 1);
  }
  ::close(fds[1]);
  Outcome o;
  ssize_t got = pid > 0 ? ::read(fds[0], &o, sizeof o) : -1;
  ::close(fds[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  if (got != static_cast<ssize_t>(sizeof o)) return {};
  return o;
}

void BM_FirstShow(benchmark::State& state, const Route* route) {
  Outcome prepared, cold;
  for (auto _ : state) {
    prepared = InChild(route, true);
    cold = InChild(route, false);
    if (!prepared.ok || !cold.ok) {
      state.SkipWithError((std::string("could not open ") + route->page).c_str());
      return;
    }
    state.SetIterationTime(prepared.firstMs / 1000.0);
  }
  state.counters["first_ms"] = prepared.firstMs;
  state.counters["worst_ms"] = prepared.worstMs;
  state.counters["cold_first_ms"] = cold.firstMs;
  state.counters["cold_worst_ms"] = cold.worstMs;
  state.counters["first_budget"] = prepared.firstMs / kBudgetMs;
  state.counters["worst_budget"] = prepared.worstMs / kBudgetMs;
  state.counters["cold_first_budget"] = cold.firstMs / kBudgetMs;
  state.counters["slide_ms"] = prepared.slideMs;
  state.counters["later_ms"] = prepared.laterMs;
}

// The preparation itself, on the menu: how long it takes, its slowest frame and what it keeps.
void BM_PrepareOnMenu(benchmark::State& state) {
  Outcome prepared, plain;
  for (auto _ : state) {
    prepared = InChild(nullptr, true);
    plain = InChild(nullptr, false);
    state.SetIterationTime(prepared.restFrames / 60.0);  // as the window would run them, at 60 Hz
  }
  state.counters["prepared_frames"] = prepared.restFrames;
  state.counters["slowest_rest_budget"] = prepared.slowestRestMs / kBudgetMs;
  state.counters["prepared_mb"] = prepared.preparedMb - plain.preparedMb;
}
BENCHMARK(BM_PrepareOnMenu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kRegistered = [] {
  for (const Route& r : Routes()) {
    benchmark::RegisterBenchmark((std::string("BM_FirstShow/") + r.page).c_str(), BM_FirstShow, &r)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

// The shared baseline, last: it builds a scene in this process, which the children must not inherit.
void BM_PlainChangedFrame(benchmark::State& state) { bench::PlainChangedFrames(state); }
BENCHMARK(BM_PlainChangedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
