// SDL2_image, loaded when the first picture is decoded, encoded or rasterised rather than with the
// program: it links the TIFF, WebP and JPEG libraries (and what TIFF needs), which the start would
// otherwise map and relocate before its first frame. The first scene's pictures are drawn on the
// picture cache's thread, so that thread is the one that usually loads it. The entry points the
// pictures call, looked up once; the library stays loaded until the process ends. Thread-safe.
#pragma once
#include <SDL_image.h>

#include <string>

namespace engine {

struct SdlImageLibrary {
  decltype(&::IMG_LoadTyped_RW) loadTyped;
  decltype(&::IMG_SavePNG_RW) savePng;
  decltype(&::IMG_LoadSizedSVG_RW) loadSizedSvg;

  // The library, loaded (and IMG_Init'ed for PNG and JPEG) at the first call; null when it cannot be
  // loaded or lacks an entry point, with the reason in `error`.
  static const SdlImageLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine
