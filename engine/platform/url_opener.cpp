#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>
#include <thread>

#include "engine/runtime/log.h"

extern char** environ;

namespace engine {
namespace {
std::mutex g_mutex;
std::function<bool(const std::string&)> g_handler;

bool SpawnOpener(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Debug::LogError("Cannot start the URL opener for " + url);
    return false;
  }
  // Reap the opener when it ends so it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.starts_with("//") && rest.size() > 2;
  if (scheme == "market") return rest.size() > 2 && rest.starts_with("//");
  return false;
}

bool UrlOpener::Open(std::string_view url) {
  std::string u(url);
  if (!IsAllowed(url)) {
    Debug::LogWarning("URL refused: " + u);
    return false;
  }
  std::function<bool(const std::string&)> handler;
  {
    std::lock_guard lock(g_mutex);
    handler = g_handler;
  }
  Debug::Log("Opening URL: " + u);
  return handler ? handler(u) : SpawnOpener(u);
}

void UrlOpener::SetHandler(std::function<bool(const std::string& url)> handler) {
  std::lock_guard lock(g_mutex);
  g_handler = std::move(handler);
}

}  // namespace engine
