/*
 * Checks an address against a list of schemes and a ban on blanks and control characters, then
 * gives it to an installed handler or to a spawned xdg-open process. The handler is shared state
 * under g_mutex. True means the handler was called or the process started, not that a page
 * appeared.
 */
#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace engine {

namespace {

std::mutex g_mutex;
std::function<void(const std::string&)> g_handler;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableURL(std::string_view url) {
  if (url.size() > 2048) return false;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "market://"))
    return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool OpenURL(std::string_view url, std::string* error) {
  if (!IsOpenableURL(url)) {
    if (error) *error = "refused to open the address '" + std::string(url) + "'";
    return false;
  }
  std::string address(url);
  std::function<void(const std::string&)> handler;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Copied out so that the handler runs without the lock and may itself call SetOpenURLHandler
    // without a deadlock.
    handler = g_handler;
  }
  if (handler) {
    handler(address);
    return true;
  }
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, hence strerror(rc) rather than errno.
  int rc = ::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (rc != 0) {
    if (error) *error = std::string("cannot start xdg-open: ") + std::strerror(rc);
    return false;
  }
  // Reap the opener when it ends, without holding up the caller.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

void SetOpenURLHandler(std::function<void(const std::string& url)> handler) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_handler = std::move(handler);
}

}  // namespace engine
