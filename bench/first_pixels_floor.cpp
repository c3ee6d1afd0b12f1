// The floor of this machine for a window's first pixels: the least an SDL program does to show one
// frame in a window of the app's size (SDL's software renderer, no framebuffer acceleration: clear,
// present once). bench/measure_app.py times it from exec to pixels on the screen beside the app.
// usage: first_pixels_floor [WIDTH HEIGHT [SECONDS]]   (the window stays open SECONDS, default 2)
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 518, h = argc > 2 ? std::atoi(argv[2]) : 921;
  const double seconds = argc > 3 ? std::atof(argv[3]) : 2.0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 250, 246, 238, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds * 1000);
  for (SDL_Event e; SDL_GetTicks() < end;)
    while (SDL_WaitEventTimeout(&e, 50))
      if (e.type == SDL_QUIT) return 0;
  SDL_Quit();
  return 0;
}
