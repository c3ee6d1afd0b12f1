#include "history/sqlite_library.h"

#include <mutex>

#include "engine/runtime/shared_library.h"

namespace history {
namespace {

struct Loaded {
  SqliteLibrary library{};
  bool ok = false;
  std::string error;
};

Loaded Load() {
  Loaded l;
  void* h = engine::SharedLibrary::Open(SqliteLibrary::kSoname, l.error);
  bool ok = h != nullptr;
#define TT_SQLITE_FIND(name) \
  ok = engine::SharedLibrary::Find(h, SqliteLibrary::kSoname, #name, l.library.name, l.error) && ok;
  if (ok) {
    TT_SQLITE_FUNCTIONS(TT_SQLITE_FIND)
  }
#undef TT_SQLITE_FIND
  l.ok = ok;
  return l;
}

}  // namespace

const SqliteLibrary* SqliteLibrary::Get(std::string* error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace history
