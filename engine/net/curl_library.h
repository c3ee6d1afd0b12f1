// libcurl, loaded when the network is first used rather than with the program: its library and the ones
// it needs (TLS, IDN, HTTP/2, SSH, LDAP...) take a good part of the start's library loading, and the
// first frame needs none of them. The entry points the net layer calls, looked up once; the library
// stays loaded until the process ends. Thread-safe.
#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  void (*global_cleanup)();
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURLMcode (*multi_wakeup)(CURLM*);
  const char* (*multi_strerror)(CURLMcode);
  CURLU* (*url)();
  void (*url_cleanup)(CURLU*);
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
  CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int);
  void (*free)(void*);

  // The library, loaded (and curl_global_init'ed) at the first call; null when it cannot be loaded or
  // lacks an entry point, with the reason in `error`.
  static const CurlLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine
