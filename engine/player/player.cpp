#include "engine/player/player.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/automation/script_driver.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/url_opener.h"
#include "engine/player/frame_loop.h"
#include "engine/render/backend.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/picture_cache.h"
#include "engine/render/text/font_cache.h"
#include "engine/render/window_backend.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/random.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr int kExitScriptUnreadable = 2;

extern "C" void OnStopSignal(int) { Application::Quit(); }

bool g_relaunch = false;

// The phone activity calls on this machine. Going to the background minimises the window (the app is
// paused until the window is restored, which is its return to the foreground); without a window it is
// only logged. A relaunch ends the loop and starts this program again with the same arguments.
void InstallActivityHandlers(Backend* backend) {
  Application::SetSendToBackgroundHandler([backend] {
    Debug::Log("Application: sent to background");
    if (backend) backend->SendToBackground();
  });
  Application::SetRelaunchHandler([] {
    g_relaunch = true;
    Application::Quit();
  });
}

int Relaunch(char** argv) {
  if (!argv) {
    Debug::LogError("Application: cannot relaunch: the program's arguments are unknown");
    return 1;
  }
  Debug::Log("Application: relaunching (process " + std::to_string(Application::processId()) + ")");
  std::fflush(nullptr);
  ::execv("/proc/self/exe", argv);
  Debug::LogError(std::string("Application: cannot relaunch: ") + std::strerror(errno));
  return 1;
}

// The window's look, filled in from the app's identity where the app left it empty.
WindowOptions WindowLook(WindowOptions look) {
  if (look.title.empty()) look.title = Application::identity().windowTitle;
  if (look.geometryFile.empty()) look.geometryFile = Application::persistentDataPath() + "/window.json";
  return look;
}

// The window that `opening` opened, unless asked for none or none could be made; without one the UI
// is still laid out and hit-tested every frame, and drawn only for screenshots.
std::unique_ptr<Backend> MakeBackend(WindowOpener* opening) {
  if (opening) {
    std::unique_ptr<WindowBackend> window = opening->Take();
    if (window && window->ok()) return window;
    Debug::LogWarning("no window can be opened; running without a window");
  }
  // Headless runs never start programs: URLs are logged (by the opener) and not opened.
  UrlOpener::SetHandler([](const std::string&) { return true; });
  return std::make_unique<OffscreenBackend>(&UiSystem::Instance(), false);
}

// The user's cache folder for this app ($XDG_CACHE_HOME or ~/.cache, then the app's id); empty
// without either.
std::string CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string root = xdg && *xdg ? xdg : home && *home ? std::string(home) + "/.cache" : "";
  return root.empty() ? root : root + "/" + Application::identity().identifier;
}

}  // namespace

int RunPlayer(const PlayerOptions& options, const Scene::Builder& buildScene) {
  Application::SetIdentity(options.identity);
  // A window's start finds its fonts from the last run's answers, without loading fontconfig, and reads
  // its first pictures' pixels instead of rasterising them. Headless runs (tests, tools) leave the user's
  // cache alone.
  if (!options.headless) {
    if (std::string folder = CacheFolder(); !folder.empty()) {
      PictureCache::Shared().UseDiskFolder(folder + "/pictures");
      text::FontCache::Instance().UseAnswersFile(folder + "/font-files.json");
    }
  }
  // The first scene's pictures and the window's icon are drawn on the cache's thread while the window
  // opens; the icon last, as it is set only after the first frame.
  std::vector<PictureCache::Key> early = options.startPictures;
  if (!options.headless && !options.window.iconFile.empty())
    early.push_back(WindowBackend::IconKey(options.window.iconFile));
  if (!early.empty()) PictureCache::Shared().Prepare(std::move(early), {}, PictureCache::Keep::OnDisk);
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGHUP, OnStopSignal);  // the terminal closed: save and end as for SIGTERM
  std::unique_ptr<ScriptDriver> driver;
  if (!options.scriptFile.empty()) {
    driver = options.scriptFile == "-" ? ScriptDriver::FromStream(STDIN_FILENO)
                                       : ScriptDriver::FromFile(options.scriptFile);
    if (!driver) return kExitScriptUnreadable;
  }
  // The window opens on a thread of its own while the scene is built; the scene's objects wake once it
  // is there, on the real screen.
  std::unique_ptr<WindowOpener> opening;
  if (!options.headless) opening = std::make_unique<WindowOpener>(&UiSystem::Instance(), WindowLook(options.window));
  std::unique_ptr<Backend> backend;
  auto takeBackend = [&] {
    if (backend) return;
    backend = MakeBackend(opening.get());
    opening.reset();
    InstallActivityHandlers(backend.get());
  };
  if (!opening) takeBackend();  // without a window the backend is there before the scene, as it needs no wait

  // Every start draws its own questions; a repeatable run (tests, screenshots) gives its seed.
  if (options.seed) {
    Random::InitState(*options.seed);
  } else {
    Random::Randomize();
  }
  Scene scene;
  scene.Load(buildScene, takeBackend);

  FrameLoop loop(scene, *backend);
  if (driver) {
    loop.AddBeginFrameHook([&] {
      driver->Tick(scene);
      loop.LeaveOutRealTime(driver->TakeSecondsWaited());
    });
  }
  loop.SetTargetFrameRateSource([] { return Application::targetFrameRate(); });
  loop.SetQuitCondition([] { return Application::quitRequested(); });
  FrameLoop::Options run;
  run.fixedStep = options.headless || backend->IsHeadless();
  run.pace = !options.fast;
  run.maxFrames = options.frames;
  // A script counts frames and polls the log: it needs the loop to keep ticking.
  run.restWhenIdle = !driver;
  loop.Run(run);
  Application::SetSendToBackgroundHandler(nullptr);  // it points at the backend, which ends here
  PlayerPrefs::FlushIfDirty();
  if (driver && !driver->finished()) {
    std::fprintf(stderr, "script %s did not finish: the run ended first\n", options.scriptFile.c_str());
    return 1;
  }
  if (driver && driver->exitStatus() != 0) return driver->exitStatus();
  return g_relaunch ? Relaunch(options.argv) : 0;
}

}  // namespace engine
