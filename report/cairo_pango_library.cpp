/*
 * Turns a library opened at run time into a table of typed function pointers, usable only if every
 * lookup succeeds.
 */
#include "report/cairo_pango_library.h"

#include "engine/runtime/log.h"
#include "engine/runtime/shared_library.h"

namespace report {
namespace {

engine::LoadedLibrary<CairoPango> Load() {
  engine::LoadedLibrary<CairoPango> l;
  void* h = engine::SharedLibrary::Open(CairoPango::kSoname, l.error);
  bool ok = h != nullptr;
// Find stands before `&& ok`, so one missing name does not stop the remaining lookups.
#define TT_CAIRO_PANGO_FIND(name) \
  ok = engine::SharedLibrary::Find(h, CairoPango::kSoname, #name, l.table.name, l.error) && ok;
  // Without a handle no lookup runs, so l.error keeps Open's reason.
  if (ok) {
    TT_CAIRO_PANGO_FUNCTIONS(TT_CAIRO_PANGO_FIND)
  }
#undef TT_CAIRO_PANGO_FIND
  l.ok = ok;
  if (!ok) engine::Debug::LogWarning("The parents' report is off: " + l.error);
  return l;
}

}  // namespace

const CairoPango* CairoPango::Get(std::string* error) { return engine::LoadOnce(&Load, error); }

}  // namespace report
