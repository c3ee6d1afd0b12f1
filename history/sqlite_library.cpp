/*
 * Loads SQLite at run time and fills a table of function pointers from one macro list, so every
 * name listed there is required.
 */
#include "history/sqlite_library.h"

#include "engine/runtime/shared_library.h"

namespace history {
namespace {

engine::LoadedLibrary<SqliteLibrary> Load() {
  engine::LoadedLibrary<SqliteLibrary> l;
  void* h = engine::SharedLibrary::Open(SqliteLibrary::kSoname, l.error);
  bool ok = h != nullptr;
// `&& ok` comes last so that each name is looked up even after a failure.
#define TT_SQLITE_FIND(name) \
  ok = engine::SharedLibrary::Find(h, SqliteLibrary::kSoname, #name, l.table.name, l.error) && ok;
  if (ok) {
    TT_SQLITE_FUNCTIONS(TT_SQLITE_FIND)
  }
#undef TT_SQLITE_FIND
  l.ok = ok;
  return l;
}

}  // namespace

const SqliteLibrary* SqliteLibrary::Get(std::string* error) { return engine::LoadOnce(&Load, error); }

}  // namespace history
