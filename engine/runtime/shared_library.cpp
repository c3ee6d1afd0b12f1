/*
 * Opens libraries with dlopen after passing the requested name through a process-wide replacement
 * map guarded by a mutex.
 */
#include "engine/runtime/shared_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace engine {
namespace {
struct Replacements {
  std::mutex mutex;
  std::map<std::string, std::string> paths;
};
Replacements& TheReplacements() {
  static auto* r = new Replacements();  // never destroyed: a worker may load a library during exit
  return *r;
}
}  // namespace

void* SharedLibrary::Open(const char* soname, std::string& error) {
  std::string name = soname;
  {
    Replacements& r = TheReplacements();
    std::lock_guard lock(r.mutex);
    // Looked up once, so a replacement is not itself replaced; an error then names the path really
    // tried.
    if (auto it = r.paths.find(name); it != r.paths.end()) name = it->second;
  }
  // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load instead of
  // a later call.
  void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    error = "cannot load " + name + ": " + (why ? why : "unknown error");
  }
  return handle;
}

void* SharedLibrary::Symbol(void* handle, const char* name) { return ::dlsym(handle, name); }

void SharedLibrary::Replace(const std::string& soname, const std::string& path) {
  Replacements& r = TheReplacements();
  std::lock_guard lock(r.mutex);
  // A second call for the same soname overwrites the first.
  r.paths[soname] = path;
}

}  // namespace engine
