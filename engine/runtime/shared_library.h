// Libraries loaded when a feature first needs them rather than with the program (dlopen): each one
// mapped and relocated at exec costs every start its share of the time before the first frame, also
// when the feature is never used. A feature keeps a table of the entry points it calls, filled in by
// Find; a library that cannot be loaded turns the feature off with the reason, never the program.
// The package names such libraries in its Depends by hand, as its shlibs cannot see them (packaging/).
// Thread-safe.
#pragma once
#include <mutex>
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Loads `soname` (or what Replace put in its place), for the process's life: handles are never
  // closed, since threads and exit-time cleanups may still call into the library. Null when it cannot
  // be loaded, with the reason in `error`.
  static void* Open(const char* soname, std::string& error);

  // Looks up `name` in `handle` and the libraries it needs. False, with the reason in `error` unless an
  // earlier lookup already put one there, when the library lacks it.
  template <typename F>
  static bool Find(void* handle, const char* soname, const char* name, F*& out, std::string& error) {
    out = reinterpret_cast<F*>(Symbol(handle, name));
    if (!out && error.empty()) error = std::string(soname) + " lacks " + name;
    return out != nullptr;
  }

  // Loads `path` in place of `soname` from now on (tests: a path that does not exist makes the library
  // missing). Effective for a feature that has not loaded its library yet.
  static void Replace(const std::string& soname, const std::string& path);

 private:
  static void* Symbol(void* handle, const char* name);
};

// What loading a library's table of entry points gave: the table, or the reason it failed.
template <class Table>
struct LoadedLibrary {
  Table table{};
  bool ok = false;
  std::string error;
};

// Runs `load` once for the process and then hands out its table: null, with the reason in `error`
// when given, if the library could not be loaded.
template <class Table>
const Table* LoadOnce(LoadedLibrary<Table> (*load)(), std::string* error) {
  static std::once_flag once;
  // Never destroyed: a thread may still be loading, or calling through the table, while the process exits.
  static auto* loaded = new LoadedLibrary<Table>();
  std::call_once(once, [load] { *loaded = load(); });
  if (!loaded->ok && error) *error = loaded->error;
  return loaded->ok ? &loaded->table : nullptr;
}

}  // namespace engine
