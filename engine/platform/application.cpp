/*
 * Holds the app's settings and handlers in one State object and works out the data directory on
 * demand. Changing the override or the identifier only marks the path unresolved and bumps a
 * generation number; the next call that needs the directory computes the path and creates it. The
 * quit request is kept apart from State as an atomic flag. Nothing else here is locked, so changes
 * to State must not overlap with its use on other threads.
 */
#include "engine/platform/application.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/runtime/log.h"

namespace engine {
namespace {

struct State {
  AppIdentity identity;
  std::string dataPathOverride;
  std::string dataPath;
  // Resolved means dataPath is up to date, created that the directory was made or found there.
  // Resolving again clears the second, since the path may be a new one.
  bool dataPathResolved = false;
  bool dataPathCreated = false;
  unsigned dataPathGeneration = 0;
  RuntimePlatform platform = RuntimePlatform::Android;
  int targetFrameRate = -1;
  std::function<void()> sendToBackground;
  std::function<void()> relaunch;
  std::vector<std::pair<int, std::function<void(bool)>>> pauseListeners;
  int nextListenerId = 1;
};

// Built at the first call, so it is ready even for code that runs during static initialisation.
State& S() {
  static State state;
  return state;
}

// Outside State, so that a signal handler can set it without running the guarded first-time
// construction in S().
std::atomic<bool> g_quit{false};

// The user's data directory for the app, as the XDG rules give it; "" when there is none to take
// (no HOME and no absolute XDG_DATA_HOME): guessing would write into whatever folder the program was
// started from.
std::string DefaultDataPath(const std::string& id) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // With XDG_DATA_HOME=/srv/data and the id "player" this gives "/srv/data/player". A relative
  // value is reported and skipped, and HOME=/home/u then gives "/home/u/.local/share/player".
  if (xdg && *xdg == '/') return (std::filesystem::path(xdg) / id).string();
  if (xdg && *xdg) Debug::LogWarning("XDG_DATA_HOME '" + std::string(xdg) + "' is not an absolute path; ignored");
  const char* home = std::getenv("HOME");
  if (home && *home) return (std::filesystem::path(home) / ".local" / "share" / id).string();
  return {};
}

void Resolve() {
  State& s = S();
  if (s.dataPathResolved) return;
  if (!s.dataPathOverride.empty()) {
    std::error_code ec;
    // Tied to the working directory of this moment, so a later change of it does not move the
    // data. In /home/u the override "x/../data/" becomes "/home/u/data/", and the loop below cuts
    // the last slash; a lone "/" is kept.
    auto abs = std::filesystem::absolute(s.dataPathOverride, ec);
    s.dataPath = ec ? s.dataPathOverride : abs.lexically_normal().string();
  } else {
    s.dataPath = DefaultDataPath(s.identity.identifier);
  }
  // A trailing separator would double up when callers append "/UsersSave".
  while (s.dataPath.size() > 1 && s.dataPath.back() == '/') s.dataPath.pop_back();
  s.dataPathResolved = true;
  s.dataPathCreated = false;
}

}  // namespace

const AppIdentity& Application::identity() { return S().identity; }

void Application::SetIdentity(AppIdentity identity) {
  // Compared before the assignment below replaces the old identifier.
  const bool moved = identity.identifier != S().identity.identifier;
  S().identity = std::move(identity);
  // With an override set the identifier plays no part in the path, so the path and the generation
  // stay as they are.
  if (moved && S().dataPathOverride.empty()) {
    S().dataPathResolved = false;
    ++S().dataPathGeneration;
  }
}

const std::string& Application::persistentDataPath() {
  Resolve();
  if (!S().dataPathCreated) {
    std::string error;
    // After a failure dataPathCreated stays false, so each later call tries again and logs again.
    if (!EnsurePersistentDataPath(&error)) Debug::LogError(error);
  }
  // Refers to State's own string, whose text changes when the directory is moved and resolved
  // anew; copy it to keep the old path.
  return S().dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
  S().dataPathOverride = path;
  S().dataPathResolved = false;
  ++S().dataPathGeneration;
}

unsigned Application::dataPathGeneration() { return S().dataPathGeneration; }

bool Application::EnsurePersistentDataPath(std::string* error) {
  Resolve();
  State& s = S();
  if (s.dataPath.empty()) {
    if (error) *error = "no data directory: HOME is not set and XDG_DATA_HOME names none; give one with --data-dir DIR";
    return false;
  }
  std::error_code ec;
  // A directory that already exists is no error here.
  std::filesystem::create_directories(s.dataPath, ec);
  // The second test catches a path that exists but is no directory, where ec may be clear; the
  // message then names that cause.
  if (ec || !std::filesystem::is_directory(s.dataPath, ec)) {
    if (error)
      *error = "cannot create the data directory '" + s.dataPath +
               "': " + (ec ? ec.message() : std::string("a file of that name exists"));
    return false;
  }
  s.dataPathCreated = true;
  return true;
}

RuntimePlatform Application::platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().platform = platform; }
int Application::processId() { return static_cast<int>(::getpid()); }

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

void Application::Quit() { g_quit.store(true); }
bool Application::quitRequested() { return g_quit.load(); }
void Application::ClearQuitRequest() { g_quit.store(false); }

void Application::SendToBackground() {
  if (S().sendToBackground) {
    S().sendToBackground();
  } else {
    Debug::Log("Application: send to background");
  }
}

void Application::RequestRelaunch() {
  if (S().relaunch) {
    S().relaunch();
  } else {
    Debug::Log("Application: relaunch requested");
  }
}

// An empty handler brings back the plain log line.
void Application::SetSendToBackgroundHandler(std::function<void()> handler) {
  S().sendToBackground = std::move(handler);
}
void Application::SetRelaunchHandler(std::function<void()> handler) { S().relaunch = std::move(handler); }

int Application::AddPauseListener(std::function<void(bool)> listener) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
  int id = S().nextListenerId++;
  S().pauseListeners.emplace_back(id, std::move(listener));
  return id;
}

void Application::RemovePauseListener(int id) {
  auto& v = S().pauseListeners;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->first == id) {
      v.erase(it);
      // Erasing invalidates the iterator, so the loop must end here. An unknown id changes
      // nothing.
      return;
    }
  }
}

void Application::NotifyPause(bool paused) {
  // A copy, so that listeners may add or remove listeners while being told.
  auto listeners = S().pauseListeners;
  // The copy fixes who is told: a listener removed during this round is still called, and one
  // added hears only the next change.
  for (auto& [id, fn] : listeners) {
    if (fn) fn(paused);
  }
}

}  // namespace engine
