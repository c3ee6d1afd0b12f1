// The player's generic start-up: picks the backend (a window, or offscreen when asked or when no window
// can be opened), installs the stop signals and the phone's activity calls (background, relaunch),
// builds the scene, attaches an automation script when one is given and runs the frame loop. The app's
// executable reads its command line and settings, then hands over here with its scene builder.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/render/picture_cache.h"
#include "engine/render/window_options.h"
#include "engine/scene/scene.h"

namespace engine {

struct PlayerOptions {
  bool headless = false;   // no window; every frame lasts exactly 1/60 s
  bool fast = false;       // do not pace frames to real time
  int64_t frames = -1;     // stop after this many frames (-1: until the app quits)
  std::string scriptFile;  // automation steps run against the live scene; empty: none
  // The random source's seed, for a repeatable run (screenshots); none: seeded from the system's entropy.
  std::optional<uint32_t> seed;
  // The process's own arguments, for a relaunch (the program starts again with them). May be null when
  // the caller never relaunches.
  char** argv = nullptr;
  // What names the app: its data directory's id, version, asset folder, user agent, window title and
  // the prefix of the driver's messages. RunPlayer sets it first (Application::SetIdentity).
  AppIdentity identity;
  // The desktop window's title, class and icon; its size and place are remembered in the data
  // directory (window.json) unless `window.geometryFile` names another file.
  WindowOptions window;
  // The pictures the first scene's build and first frames ask for. RunPlayer prepares them, and the
  // window's icon after them, on the picture cache's thread while the window opens; a window run keeps
  // them in the user's cache folder for the next start.
  std::vector<PictureCache::Key> startPictures;
};

// Exit status of the run: 0; 1 when a script step failed, the script did not finish or a relaunch
// failed; 2 when the script cannot be read or parsed. A relaunch does not return when it succeeds.
int RunPlayer(const PlayerOptions& options, const Scene::Builder& buildScene);

}  // namespace engine
