#include "report/cairo_pango_library.h"

#include <mutex>

#include "engine/runtime/log.h"
#include "engine/runtime/shared_library.h"

namespace report {
namespace {

struct Loaded {
  CairoPango library{};
  bool ok = false;
  std::string error;
};

Loaded Load() {
  Loaded l;
  void* h = engine::SharedLibrary::Open(CairoPango::kSoname, l.error);
  bool ok = h != nullptr;
#define TT_CAIRO_PANGO_FIND(name) \
  ok = engine::SharedLibrary::Find(h, CairoPango::kSoname, #name, l.library.name, l.error) && ok;
  if (ok) {
    TT_CAIRO_PANGO_FUNCTIONS(TT_CAIRO_PANGO_FIND)
  }
#undef TT_CAIRO_PANGO_FIND
  l.ok = ok;
  if (!ok) engine::Debug::LogWarning("The parents' report is off: " + l.error);
  return l;
}

}  // namespace

const CairoPango* CairoPango::Get(std::string* error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace report
