#include "engine/platform/sdl_runtime.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>

namespace engine {
void EnsureSdlQuitAtExit() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::atexit([] {
      SDL_Quit();
      SDL_TLSCleanup();  // the main thread never exits through SDL, so its error buffer is freed here
    });
  });
}

std::mutex& SdlSubsystemMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace engine
