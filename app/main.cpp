// The timestables executable: reads the command line, loads the settings, then either hands over to
// a subcommand (support and translator tools) or hands the app's scene to the player.
//
// To add an option: a field in Options and a row in kOptions. To add a subcommand: a row in
// Subcommands(); it gets the arguments after its name.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_identity.h"
#include "app/app_settings_defaults.h"
#include "demo/framework_demo_scene.h"
#include "demo/gallery_scene.h"
#include "engine/platform/application.h"
#include "engine/platform/asset_root.h"
#include "engine/platform/instance_lock.h"
#include "engine/platform/settings.h"
#include "engine/render/text/text_libraries.h"
#include "engine/player/player.h"
#include "engine/runtime/log.h"
#include "scene/app_scene.h"
#include "tools/i18n_tool.h"
#include "tools/profile_tool.h"
#include "tools/report_tool.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitAlreadyRunning = 3;  // headless: another copy holds the data directory
#define kLogLevelVariable "TIMESTABLES_LOG_LEVEL"
constexpr const char* kAppTitle = "Times Tables";
constexpr const char* kLockFileName = "instance.lock";

struct Options {
  bool headless = false;
  bool fast = false;
  long long frames = -1;  // -1: run until the app quits
  std::string dataDir;
  std::string settingsFile;
  std::string scriptFile;        // --script: automation steps run against the live scene
  std::string demo;              // --demo: a demonstration scene instead of the app ("gallery", "framework")
  std::optional<uint32_t> seed;  // --seed: a repeatable draw of questions
  std::optional<engine::LogLevel> logLevel;
  bool help = false;
  bool version = false;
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
    {"--frames", "N", "stop after N frames", [](Options& o, std::string_view v) { return ParseCount(v, &o.frames); }},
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
    {"--script", "FILE",
     "run the automation steps in FILE (- for standard input) against the live scene (exit 1 when one fails)",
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
    {"--seed", "N", "seed the random source with N, so that a run draws the same questions every time (screenshots)",
     [](Options& o, std::string_view v) {
       long long n = 0;
       if (!ParseCount(v, &n) || n > 4294967295LL) return false;
       o.seed = static_cast<uint32_t>(n);
       return true;
     }},
    {"--log-level", "LEVEL",
     "print log lines from LEVEL up: error, warning, info (the default) or debug; also the variable " kLogLevelVariable,
     [](Options& o, std::string_view v) { return (o.logLevel = engine::LogLevelFromName(v)).has_value(); }},
    {"--version", nullptr, "print the version and exit", [](Options& o, std::string_view) { return o.version = true; }},
    {"--help", nullptr, "show this help (also -h)", [](Options& o, std::string_view) { return o.help = true; }},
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
      {"report", "write the parents' report of a profile as PDF, PNG or CSV", &tools::ReportMain},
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
    std::string_view name = arg == "-h" ? std::string_view("--help") : arg;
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

engine::Scene::Builder SceneFor(const std::string& demo) {
  if (demo == "gallery") return app::BuildGalleryScene;
  if (demo == "framework") return app::BuildFrameworkDemoScene;
  return app::BuildAppScene;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Application::SetIdentity(app::Identity());
  if (argc > 1) {
    for (const auto& c : Subcommands()) {
      if (std::string_view(argv[1]) == c.name) return c.run(argc - 1, argv + 1);
    }
  }

  Options options;
  if (const char* level = std::getenv(kLogLevelVariable); level && *level) {
    options.logLevel = engine::LogLevelFromName(level);
    if (!options.logLevel) return UsageError(std::string("bad value '") + level + "' for " kLogLevelVariable);
  }
  if (int status = ParseOptions(argc, argv, &options); status >= 0) return status;
  if (options.help) {
    PrintUsage(stdout);
    return 0;
  }
  if (options.version) {
    std::printf("timestables %s\n", engine::Application::version().c_str());
    return 0;
  }
  if (options.logLevel) engine::Debug::SetEchoLevel(*options.logLevel);
  // ICU and SDL2_ttf load on a thread of their own while the settings, the data directory, the window
  // and the scene are set up, so that the first text layout finds them there.
  engine::text::LoadTextLibrariesAhead();

  std::string error;
  if (!engine::Settings::LoadDefaults(app::DefaultSettingsJson(), &error, app::DefaultSettingsRanges())) {
    std::fprintf(stderr, "timestables: %s\n", error.c_str());
    return 1;
  }
  if (!options.settingsFile.empty() && !engine::Settings::MergeFile(options.settingsFile, &error)) {
    std::fprintf(stderr, "timestables: %s\n", error.c_str());
    return kExitUsage;
  }
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  if (!engine::Application::EnsurePersistentDataPath(&error)) {
    std::fprintf(stderr, "timestables: %s\n", error.c_str());
    return kExitUsage;
  }

  // One running copy per data directory: two copies would each save the same profiles over the other.
  const std::string lockPath = engine::Application::persistentDataPath() + "/" + kLockFileName;
  engine::InstanceLock::Outcome lockOutcome;
  std::unique_ptr<engine::InstanceLock> lock = engine::InstanceLock::Acquire(lockPath, &lockOutcome, &error);
  if (lockOutcome == engine::InstanceLock::Outcome::Busy) {
    const std::string notice = std::string(kAppTitle) + " is already open";
    engine::Debug::LogError(notice + " (another copy uses " + engine::Application::persistentDataPath() + ")");
    if (!options.headless && engine::ShowNoticeWindow(kAppTitle, notice)) return 0;
    return kExitAlreadyRunning;
  }
  if (lockOutcome == engine::InstanceLock::Outcome::Failed) {
    engine::Debug::LogWarning(error + "; a second copy started on this data directory would not be stopped");
  }

  engine::Debug::Log("timestables " + engine::Application::version() + ", data directory " +
                     engine::Application::persistentDataPath());
  engine::PlayerOptions player;
  player.headless = options.headless;
  player.fast = options.fast;
  player.frames = options.frames;
  player.scriptFile = options.scriptFile;
  player.seed = options.seed;
  player.argv = argv;
  player.identity = app::Identity();
  // The window: grouped by docks with the desktop entry of the same id, under the app's icon.
  player.window.windowClass = player.identity.identifier;
  player.window.iconFile = engine::AssetRoot::Resolve("pictures/app_icon.svg");
  if (options.demo.empty()) player.startPictures = app::StartPictures();
  return engine::RunPlayer(player, SceneFor(options.demo));
}
