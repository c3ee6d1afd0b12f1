// The app's view of the device it runs on: id and version, the persistent data directory, platform
// kind, target frame rate, and the phone activity calls (quit, send to background, relaunch).
// The player on this machine emulates an Android phone. All members are static; main thread only,
// except Quit(), which may also be called from a signal handler.
#pragma once
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, LinuxEditor };

class Application {
 public:
  // Application id, e.g. "com.timestables.app"; names the default data directory and the store page.
  static const std::string& identifier();
  static void SetIdentifier(std::string id);
  // Version of this build (from the build system).
  static const std::string& version();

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
