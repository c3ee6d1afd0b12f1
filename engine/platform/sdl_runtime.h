// SDL keeps per-thread state (its error text) that only SDL_Quit releases; everything here that calls
// SDL first asks for SDL_Quit at exit, once per process, so leak checks stay clean.
#pragma once

namespace engine {
void EnsureSdlQuitAtExit();
}  // namespace engine
