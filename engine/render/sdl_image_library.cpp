/*
 * Binds SDL2_image at run time: Load opens the library and fills the table of entry points, and
 * Get hands that table out through LoadOnce.
 */
#include "engine/render/sdl_image_library.h"

#include "engine/runtime/log.h"
#include "engine/runtime/shared_library.h"

namespace engine {
namespace {
// The soname of the SDL2_image ABI the headers describe (Debian's libsdl2-image-2.0-0 ships it).
constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

LoadedLibrary<SdlImageLibrary> Load() {
  LoadedLibrary<SdlImageLibrary> l;
  void* h = SharedLibrary::Open(kSoname, l.error);
  decltype(&::IMG_Init) init = nullptr;
  SdlImageLibrary& i = l.table;
  std::string& e = l.error;
  // The single & runs each lookup even after one has failed, while && skips them all when the
  // library did not open.
  l.ok = h && (SharedLibrary::Find(h, kSoname, "IMG_Init", init, e) &
               SharedLibrary::Find(h, kSoname, "IMG_LoadTyped_RW", i.loadTyped, e) &
               SharedLibrary::Find(h, kSoname, "IMG_SavePNG_RW", i.savePng, e) &
               SharedLibrary::Find(h, kSoname, "IMG_LoadSizedSVG_RW", i.loadSizedSvg, e));
  // `init` starts out null, so it is called only once the lookups have succeeded.
  if (l.ok) init(IMG_INIT_PNG | IMG_INIT_JPG);
  else Debug::LogWarning("Pictures are off: " + l.error);
  return l;
}
}  // namespace

const SdlImageLibrary* SdlImageLibrary::Get(std::string* error) { return LoadOnce(&Load, error); }

}  // namespace engine
