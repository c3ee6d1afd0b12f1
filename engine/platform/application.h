// The app's view of the device it runs on: id and version, the persistent data directory, platform
// kind, target frame rate, and the phone activity calls (quit, send to background, relaunch).
// The player on this machine emulates an Android phone. All members are static; main thread only,
// except Quit(), which may also be called from a signal handler.
#pragma once
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, LinuxEditor };

// What names the app on this machine. The player knows none of it: the app hands it over in
// RunPlayer's options. The defaults name only the player, for its own tests.
struct AppIdentity {
  std::string identifier = "player";  // names the default data directory and the store page
  std::string version = "0.0.0";
  // The installed assets' folder, <prefix>/share/<assetFolder> beside <prefix>/bin; empty: none.
  std::string assetFolder;
  std::string userAgent = "player";  // of every web request
  std::string windowTitle = "player";
  std::string messagePrefix = "player";  // "<prefix>: " starts the driver's messages on standard error
};

class Application {
 public:
  // Set before anything reads it and before the player starts other threads; afterwards any thread
  // may read it. A new identifier moves the default data directory.
  static void SetIdentity(AppIdentity identity);
  static const AppIdentity& identity();
  // The identity's application id and version.
  static const std::string& identifier() { return identity().identifier; }
  static const std::string& version() { return identity().version; }

  // The directory for profiles, preferences and caches. Defaults to the user's data directory
  // ($XDG_DATA_HOME, else ~/.local/share) followed by the app id. Created on first use; if that
  // fails the error is logged and the path is still returned.
  static const std::string& persistentDataPath();
  // Moves the data directory (the --data-dir option, tests). An empty path restores the default.
  static void SetPersistentDataPath(const std::string& path);
  // Bumped on every SetPersistentDataPath, so that caches of files under the old directory can tell.
  static unsigned dataPathGeneration();
  // Creates the data directory (and its parents) if needed; false with a description on failure.
  static bool EnsurePersistentDataPath(std::string* error);

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);  // for tests of platform-specific behaviour
  static bool isEditor() { return false; }
  static int processId();

  // -1 means the frame loop's default (60 frames per second).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Asks the frame loop to stop after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();

  // Phone activity calls. On this machine app/main.cpp supplies what they do; without a handler they
  // only log.
  static void SendToBackground();
  static void RequestRelaunch();
  static void SetSendToBackgroundHandler(std::function<void()> handler);
  static void SetRelaunchHandler(std::function<void()> handler);

  // Going to the background and coming back: listeners get true when the app is paused (sent to the
  // background) and false when it returns to the foreground.
  static int AddPauseListener(std::function<void(bool paused)> listener);
  static void RemovePauseListener(int id);
  static void NotifyPause(bool paused);
};

}  // namespace engine
