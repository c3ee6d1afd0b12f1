// The more-apps banners on a device that holds 60 banners downloaded at 2048 x 2048 (the largest
// accepted), in the whole app scene drawn offscreen by the software renderer at 540 x 960 (the
// window's size):
// - a later start up to its first drawn frame, with those banners and without any (BM_LaterStart/60
//   against BM_LaterStart/0: the goal is a ratio under 1.2);
// - opening the pop-up and scrolling through all 60 at the pace of a 60 Hz screen (2 s from the first
//   to the last, a second at the end), then closing it: the slowest frame against the 50 ms goal, and
//   the peak resident size while the pop-up was open against 80 MB and against the menu before it.
//   BM_ScrollSixtyBanners/0 has the files as this version stores downloads (scaled to the card's
//   size); /1 has them at full size, as an earlier version stored them, on their first showing.
//   bench_more_apps_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/app_settings_defaults.h"
#include "core/app.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/player/frame_loop.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/task_worker.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "promo/banner_catalog.h"
#include "promo/banner_store.h"
#include "scene/app_scene.h"

namespace {

namespace fs = std::filesystem;
constexpr int kBanners = 60;
constexpr double kFrameGoalMs = 50;
constexpr double kResidentGoalMb = 80;

double ResidentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string Scratch() {
  const std::string base = fs::exists("/dev/shm") ? std::string("/dev/shm") : fs::temp_directory_path().string();
  return base + "/tt-bench-more-apps-" + std::to_string(::getpid());
}

// Data directories: "none", "banners" (a cached catalogue of 60 apps and their default pictures, as a
// download stores them) and "pristine" (the same at full size, copied to "old" before each use), made in
// a child process so that making the pictures leaves this process's memory as it was.
const std::string& DataDirs() {
  static const std::string root = [] {
    const std::string dir = Scratch();
    fs::remove_all(dir);
    pid_t child = ::fork();
    if (child == 0) {
      engine::Picture p(2048, 2048);
      for (int y = 0; y < p.height(); y += 16)
        for (int x = 0; x < p.width(); x += 16)
          p.FillRect(x, y, 16, 16, engine::Rgba{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
      const std::vector<uint8_t> png = p.EncodePng();
      const std::vector<uint8_t> stored = promo::BannerStore::PreparePicture(png, nullptr);
      BannerInfo catalogue;
      catalogue.cacheId = "bench";
      for (int i = 0; i < kBanners; ++i) {
        LangBanners app;
        app.Add("*",
                Banner{"http://127.0.0.1:9/" + std::to_string(i) + ".png", "https://example.org/" + std::to_string(i)});
        catalogue.list.push_back(app);
        for (const char* kind : {"/banners/", "/pristine/"}) {
          const std::vector<uint8_t>& bytes = kind[1] == 'b' ? stored : png;
          fs::create_directories(dir + kind + std::to_string(i));
          std::ofstream(dir + kind + std::to_string(i) + "/default.png", std::ios::binary)
              .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
      }
      std::ofstream(dir + "/banners/banners.txt") << promo::FormatBannerInfo(catalogue);
      std::ofstream(dir + "/pristine/banners.txt") << promo::FormatBannerInfo(catalogue);
      fs::create_directories(dir + "/none");
      std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return dir;
  }();
  return root;
}

// The app's scene on a data directory, offline (the network probe goes to a closed port), drawn into a
// software surface of the window's size.
struct AppRun {
  explicit AppRun(const std::string& data) {
    engine::Application::SetPersistentDataPath(data);
    engine::PlayerPrefs::Reload();
    engine::MainThread::Clear();
    engine::sdk::ResetStandIns();
    engine::Time::Reset();
    engine::Settings::LoadDefaults(app::DefaultSettingsJson(), nullptr);
    engine::Settings::Set("adsSdk.delayMs", 0);
    engine::Settings::Set("promo.probeUrl", "http://127.0.0.1:9/");
    scene = std::make_unique<engine::Scene>();
    loop = std::make_unique<engine::FrameLoop>(*scene, backend);
  }
  ~AppRun() {
    if (App::instance) App::instance->WaitForPendingSaves();
    loop.reset();
    scene.reset();
    engine::TaskWorker::Pictures().WaitIdle();
    engine::sdk::ResetStandIns();
    engine::MainThread::Clear();
  }
  void Load() { scene->Load(app::BuildAppScene); }
  double Frame() {
    engine::sdk::SdkDispatcher::WaitIdle();
    auto t0 = std::chrono::steady_clock::now();
    loop->RunFrame(engine::FrameLoop::kFixedStep);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  engine::Object* Find(const std::string& path) const { return scene->FindPath(path); }

  engine::SurfaceRenderTarget target{540, 960};
  engine::OffscreenBackend backend{&engine::UiSystem::Instance(), true, 540, 960, &target};
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::FrameLoop> loop;
};

std::string DataDir(bool withBanners) { return DataDirs() + (withBanners ? "/banners" : "/none"); }

// Every start after the first: the profiles are on the device already.
void FirstStartOnce(const std::string& data) {
  static std::vector<std::string> done;
  if (std::find(done.begin(), done.end(), data) != done.end()) return;
  AppRun run(data);
  run.Load();
  for (int i = 0; i < 30; ++i) run.Frame();
  done.push_back(data);
}

void BM_LaterStart(benchmark::State& state) {
  const std::string data = DataDir(state.range(0) > 0);
  FirstStartOnce(data);
  for (auto _ : state) {
    auto run = std::make_unique<AppRun>(data);
    auto t0 = std::chrono::steady_clock::now();
    run->Load();
    run->Frame();  // the first frame, laid out and drawn
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaterStart)->Arg(0)->Arg(kBanners)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A copy of the full-size files in "old", as an earlier version left them (the first showing rewrites
// them scaled).
std::string OldDataDir() {
  const std::string old = DataDirs() + "/old";
  std::error_code ec;
  for (int i = 0; i < kBanners; ++i) {
    fs::create_directories(old + "/" + std::to_string(i), ec);
    fs::copy_file(DataDirs() + "/pristine/" + std::to_string(i) + "/default.png",
                  old + "/" + std::to_string(i) + "/default.png", fs::copy_options::overwrite_existing, ec);
  }
  fs::copy_file(DataDirs() + "/pristine/banners.txt", old + "/banners.txt", fs::copy_options::overwrite_existing, ec);
  return old;
}

void BM_ScrollSixtyBanners(benchmark::State& state) {
  const bool fullSize = state.range(0) == 1;
  std::string data = fullSize ? OldDataDir() : DataDir(true);
  FirstStartOnce(data);
  double worst = 0, peak = 0, menu = 0;
  int frames = 0;
  for (auto _ : state) {
    if (fullSize) data = OldDataDir();
    AppRun run(data);
    run.Load();
    for (int i = 0; i < 60; ++i) run.Frame();  // the offline start-up settles, the menu is drawn
    menu = ResidentMb();
    peak = menu;
    worst = 0;
    frames = 0;
    auto* scroll = run.Find("Canvas/GUI/Pages/START/moreAppPrompt/Panel/Scroll")->GetComponent<engine::ScrollRect>();
    auto next = std::chrono::steady_clock::now();
    auto paced = [&](auto&& step) {
      next += std::chrono::microseconds(16'667);
      step();
      double ms = run.Frame();
      worst = std::max(worst, ms);
      peak = std::max(peak, ResidentMb());
      ++frames;
      std::this_thread::sleep_until(next);
    };
    paced([&] { run.Find("Canvas/GUI/Pages/START/bottomBtns/MoreApps")->GetComponent<engine::Button>()->Press(); });
    for (int i = 0; i < 30; ++i) paced([] {});
    for (int i = 1; i <= 120; ++i) paced([&] { scroll->SetVerticalNormalizedPosition(1.0f - float(i) / 120); });
    for (int i = 0; i < 60; ++i) paced([] {});
    paced([&] { run.Find("Canvas/GUI/Pages/START/moreAppPrompt/Panel/Close")->GetComponent<engine::Button>()->Press(); });
    for (int i = 0; i < 10; ++i) paced([] {});
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame_to_goal"] = worst / kFrameGoalMs;
  state.counters["peak_resident_mb"] = peak;
  state.counters["peak_resident_to_goal"] = peak / kResidentGoalMb;
  state.counters["menu_resident_mb"] = menu;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ScrollSixtyBanners)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Removes the scratch directories when the program ends.
struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
  }
} g_cleanup;

}  // namespace
