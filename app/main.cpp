// The timestables executable: reads the command line, loads the settings, then either hands over to
// a subcommand (support and translator tools) or runs the app's frame loop.
//
// To add an option: a field in Options and a row in kOptions. To add a subcommand: a row in
// Subcommands(); it gets the arguments after its name.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_settings_defaults.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/automation/script_driver.h"
#include "engine/platform/url_opener.h"
#include "engine/render/backend.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/window_backend.h"
#include "engine/ui/ui_system.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/scene/scene.h"
#include "scene/app_scene.h"
#include "scene/framework_demo_scene.h"
#include "scene/gallery_scene.h"
#include "tools/i18n_tool.h"
#include "tools/profile_tool.h"

namespace {

constexpr int kExitUsage = 2;

struct Options {
  bool headless = false;
  bool fast = false;
  long long frames = -1;  // -1: run until the app quits
  std::string dataDir;
  std::string settingsFile;
  std::string scriptFile;  // --script: automation steps run against the live scene
  std::string demo;        // --demo: a demonstration scene instead of the app ("gallery", "framework")
  bool help = false;
};

struct OptionSpec {
  const char* name;       // "--frames"
  const char* valueName;  // "N"; nullptr for a flag without a value
  const char* help;
  // Stores the option; false when the value is not acceptable (the caller prints the usage).
  bool (*apply)(Options& options, std::string_view value);
};

bool ParseCount(std::string_view text, long long* out) {
  if (text.empty()) return false;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return err == std::errc() && end == text.data() + text.size() && *out >= 0;
}

const OptionSpec kOptions[] = {
    {"--headless", nullptr, "run without a window; frame time fixed at 1/60 s",
     [](Options& o, std::string_view) { return o.headless = true; }},
    {"--fast", nullptr, "headless: do not pace frames to real time",
     [](Options& o, std::string_view) { return o.fast = true; }},
    {"--frames", "N", "stop after N frames",
     [](Options& o, std::string_view v) { return ParseCount(v, &o.frames); }},
    {"--data-dir", "DIR", "keep profiles and preferences in DIR instead of the user's data directory",
     [](Options& o, std::string_view v) {
       o.dataDir = v;
       return !v.empty();
     }},
    {"--settings", "FILE", "read settings from FILE over the built-in defaults",
     [](Options& o, std::string_view v) {
       o.settingsFile = v;
       return !v.empty();
     }},
    {"--script", "FILE", "run the automation steps in FILE against the live scene (exit 1 when one fails)",
     [](Options& o, std::string_view v) {
       o.scriptFile = v;
       return !v.empty();
     }},
    {"--demo", "NAME",
     "show a demonstration scene instead of the app: gallery (every UI element), framework (pages, a dialog, a "
     "progress bar)",
     [](Options& o, std::string_view v) {
       o.demo = v;
       return v == "gallery" || v == "framework";
     }},
    {"--help", nullptr, "show this help", [](Options& o, std::string_view) { return o.help = true; }},
};

struct Subcommand {
  const char* name;
  const char* help;
  int (*run)(int argc, char** argv);  // argv[0] is the subcommand's name
};

const std::vector<Subcommand>& Subcommands() {
  static const std::vector<Subcommand> list = {
      {"profile", "print a profile file as JSON, or write one from JSON", &tools::ProfileMain},
      {"i18n", "check a translation file, or show one of its texts", &tools::I18nMain},
  };
  return list;
}

void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage: timestables [options]\n");
  if (!Subcommands().empty()) std::fprintf(to, "       timestables COMMAND [arguments]\n");
  std::fprintf(to, "\noptions:\n");
  for (const auto& o : kOptions) {
    std::string left = std::string(o.name) + (o.valueName ? std::string(" ") + o.valueName : "");
    std::fprintf(to, "  %-18s %s\n", left.c_str(), o.help);
  }
  if (!Subcommands().empty()) {
    std::fprintf(to, "\ncommands:\n");
    for (const auto& c : Subcommands()) std::fprintf(to, "  %-18s %s\n", c.name, c.help);
  }
}

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "timestables: %s\n", problem.c_str());
  PrintUsage(stderr);
  return kExitUsage;
}

// Returns -1 on success, else the exit status.
int ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg;
    std::string_view value;
    bool inlineValue = false;
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const OptionSpec* spec = nullptr;
    for (const auto& o : kOptions) {
      if (name == o.name) spec = &o;
    }
    if (!spec) {
      const char* kind = arg.starts_with("-") ? "unknown option '" : "unknown command '";
      return UsageError(kind + std::string(arg) + "'");
    }
    if (spec->valueName && !inlineValue) {
      if (i + 1 >= argc) return UsageError(std::string(name) + " needs a value " + spec->valueName);
      value = argv[++i];
    } else if (!spec->valueName && inlineValue) {
      return UsageError(std::string(name) + " takes no value");
    }
    if (!spec->apply(*options, value)) {
      return UsageError("bad value '" + std::string(value) + "' for " + std::string(name));
    }
  }
  return -1;
}

extern "C" void OnStopSignal(int) { engine::Application::Quit(); }

bool g_relaunch = false;

// The phone activity calls on this machine. Going to the background is a pause that ends on the next
// frame, as if the user came straight back; a relaunch ends the loop and starts this program again
// with the same arguments.
void InstallActivityHandlers() {
  engine::Application::SetSendToBackgroundHandler([] {
    engine::Debug::Log("Application: sent to background");
    engine::Application::NotifyPause(true);
    engine::MainThread::Post([] { engine::Application::NotifyPause(false); });
  });
  engine::Application::SetRelaunchHandler([] {
    g_relaunch = true;
    engine::Application::Quit();
  });
}

int Relaunch(char** argv) {
  engine::Debug::Log("Application: relaunching");
  std::fflush(nullptr);
  ::execv("/proc/self/exe", argv);
  engine::Debug::LogError(std::string("Application: cannot relaunch: ") + std::strerror(errno));
  return 1;
}

int RunApp(const Options& options, char** argv) {
  InstallActivityHandlers();
  std::unique_ptr<engine::ScriptDriver> driver;
  if (!options.scriptFile.empty()) {
    driver = engine::ScriptDriver::FromFile(options.scriptFile);
    if (!driver) return kExitUsage;
  }

  // A window unless asked for none or none can be made; without one the UI is still laid out and
  // hit-tested every frame, and drawn only for screenshots.
  std::unique_ptr<engine::Backend> backendOwner;
  if (!options.headless) {
    auto window = std::make_unique<engine::WindowBackend>(&engine::UiSystem::Instance());
    if (window->ok()) backendOwner = std::move(window);
    else engine::Debug::LogWarning("no window can be opened; running without a window");
  }
  if (!backendOwner) {
    backendOwner = std::make_unique<engine::OffscreenBackend>(&engine::UiSystem::Instance(), false);
    // Headless runs never start programs: URLs are logged (by the opener) and not opened.
    engine::UrlOpener::SetHandler([](const std::string&) { return true; });
  }
  engine::Backend& backend = *backendOwner;

  engine::Scene scene;
  if (options.demo == "gallery") scene.Load(app::BuildGalleryScene);
  else if (options.demo == "framework") scene.Load(app::BuildFrameworkDemoScene);
  else scene.Load(app::BuildAppScene);

  engine::FrameLoop loop(scene, backend);
  if (driver) loop.AddBeginFrameHook([&] { driver->Tick(scene); });
  loop.SetTargetFrameRateSource([] { return engine::Application::targetFrameRate(); });
  loop.SetQuitCondition([] { return engine::Application::quitRequested(); });
  engine::FrameLoop::Options run;
  run.fixedStep = options.headless || backend.IsHeadless();
  run.pace = !options.fast;
  run.maxFrames = options.frames;
  loop.Run(run);
  engine::PlayerPrefs::FlushIfDirty();
  if (driver && !driver->finished()) {
    std::fprintf(stderr, "script %s did not finish: the run ended first\n", options.scriptFile.c_str());
    return 1;
  }
  if (driver && driver->exitStatus() != 0) return driver->exitStatus();
  return g_relaunch ? Relaunch(argv) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    for (const auto& c : Subcommands()) {
      if (std::string_view(argv[1]) == c.name) return c.run(argc - 1, argv + 1);
    }
  }

  Options options;
  if (int status = ParseOptions(argc, argv, &options); status >= 0) return status;
  if (options.help) {
    PrintUsage(stdout);
    return 0;
  }

  std::string error;
  if (!engine::Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) {
    std::fprintf(stderr, "timestables: %s\n", error.c_str());
    return 1;
  }
  if (!options.settingsFile.empty() && !engine::Settings::MergeFile(options.settingsFile, &error)) {
    std::fprintf(stderr, "timestables: %s\n", error.c_str());
    return kExitUsage;
  }
  if (!options.dataDir.empty()) {
    engine::Application::SetPersistentDataPath(options.dataDir);
    if (!engine::Application::EnsurePersistentDataPath(&error)) {
      std::fprintf(stderr, "timestables: %s\n", error.c_str());
      return kExitUsage;
    }
  }

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  engine::Debug::Log("timestables " + engine::Application::version() + ", data directory " +
                     engine::Application::persistentDataPath());
  return RunApp(options, argv);
}
