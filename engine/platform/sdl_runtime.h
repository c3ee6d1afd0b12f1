// SDL keeps per-thread state (its error text) that only SDL_Quit releases; everything here that calls
// SDL first asks for SDL_Quit at exit, once per process, so leak checks stay clean.
#pragma once
#include <mutex>

namespace engine {
void EnsureSdlQuitAtExit();
// SDL's subsystems are started and stopped (SDL_InitSubSystem, SDL_QuitSubSystem) under this lock: the
// window may open on a thread of its own while another thread starts the sound.
std::mutex& SdlSubsystemMutex();
}  // namespace engine
