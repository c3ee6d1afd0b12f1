#include "engine/net/curl_library.h"

#include <cstdint>
#include "engine/runtime/shared_library.h"

namespace engine {
namespace {
// The soname of the libcurl ABI the headers describe (Debian's libcurl4 package ships it).
constexpr const char* kSoname = "libcurl.so.4";

template <typename F>
bool Find(void* handle, const char* name, F*& out, std::string& error) {
  return SharedLibrary::Find(handle, kSoname, name, out, error);
}

LoadedLibrary<CurlLibrary> Load() {
  LoadedLibrary<CurlLibrary> l;
  // Never closed: transfers, callbacks and the exit-time cleanup may all still call into it.
  void* h = SharedLibrary::Open(kSoname, l.error);
  if (!h) return l;
  CurlLibrary& c = l.table;
  std::string& e = l.error;
  bool ok = Find(h, "curl_global_init", c.global_init, e) & Find(h, "curl_global_cleanup", c.global_cleanup, e) &
            Find(h, "curl_easy_init", c.easy_init, e) & Find(h, "curl_easy_cleanup", c.easy_cleanup, e) &
            Find(h, "curl_easy_setopt", c.easy_setopt, e) & Find(h, "curl_easy_getinfo", c.easy_getinfo, e) &
            Find(h, "curl_easy_strerror", c.easy_strerror, e) & Find(h, "curl_multi_init", c.multi_init, e) &
            Find(h, "curl_multi_cleanup", c.multi_cleanup, e) & Find(h, "curl_multi_add_handle", c.multi_add_handle, e) &
            Find(h, "curl_multi_remove_handle", c.multi_remove_handle, e) &
            Find(h, "curl_multi_perform", c.multi_perform, e) & Find(h, "curl_multi_info_read", c.multi_info_read, e) &
            Find(h, "curl_multi_poll", c.multi_poll, e) & Find(h, "curl_multi_wakeup", c.multi_wakeup, e) &
            Find(h, "curl_multi_strerror", c.multi_strerror, e) & Find(h, "curl_url", c.url, e) &
            Find(h, "curl_url_cleanup", c.url_cleanup, e) & Find(h, "curl_url_set", c.url_set, e) &
            Find(h, "curl_url_get", c.url_get, e) & Find(h, "curl_free", c.free, e);
  if (!ok) return l;
  // libcurl starts OpenSSL, which would register its own clean-up with atexit. This thread may be
  // starting it while the process exits; that clean-up, being the newest, then runs first and frees
  // OpenSSL's locks under the start (the exit then waited for this thread for ever). Started first
  // without it, OpenSSL leaves its state to the process's end.
  using OpensslInit = int(uint64_t, const void*);
  constexpr uint64_t kOpensslNoAtexit = 0x00080000;  // OPENSSL_INIT_NO_ATEXIT
  OpensslInit* init = nullptr;
  std::string noOpenssl;  // a libcurl built on another TLS library: nothing to do
  if (SharedLibrary::Find(h, kSoname, "OPENSSL_init_crypto", init, noOpenssl)) init(kOpensslNoAtexit, nullptr);
  if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.error = "curl_global_init failed";
    return l;
  }
  l.ok = true;
  return l;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) { return LoadOnce(&Load, error); }

}  // namespace engine
