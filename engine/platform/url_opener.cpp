#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/platform/asset_root.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"

extern char** environ;

namespace engine {
namespace {
std::mutex g_mutex;
std::function<bool(const std::string&)> g_handler;
std::function<void(const std::string&)> g_failureHandler;

// Tells the failure handler; call on the main thread.
void ReportFailure(const std::string& url) {
  std::function<void(const std::string&)> handler;
  {
    std::lock_guard lock(g_mutex);
    handler = g_failureHandler;
  }
  if (handler) handler(url);
}

bool SpawnOpener(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Debug::LogError("Cannot start the URL opener for " + url);
    return false;
  }
  // Reap the opener when it ends, so it leaves no zombie behind, and tell the app when it failed
  // (xdg-open ends with a status other than 0 when nothing on the desktop takes the address).
  std::thread([pid, url] {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    Debug::LogWarning("The URL opener could not open " + url + " (status " +
                      std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + ")");
    MainThread::Post([url] { ReportFailure(url); });
  }).detach();
  return true;
}

// A file address is opened only for a regular file inside the asset folder, named without "..", so
// that an address from a settings file cannot make the desktop open anything else on the computer.
bool IsShippedFile(std::string_view path) {
  if (!path.starts_with("/") || path.find("/../") != std::string_view::npos || path.ends_with("/..")) return false;
  const std::string& root = AssetRoot::Path();
  if (root.empty()) return false;
  std::error_code ec;
  std::filesystem::path file = std::filesystem::canonical(std::filesystem::path(path), ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return false;
  std::filesystem::path base = std::filesystem::canonical(root, ec);
  if (ec) return false;
  auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  return b == base.end() && f != file.end();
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
  if (scheme == "file") return rest.starts_with("///") && IsShippedFile(rest.substr(2));
  return false;
}

std::string UrlOpener::FileUrl(const std::string& path) {
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(path, ec);
  return "file://" + (ec ? path : abs.lexically_normal().string());
}

bool UrlOpener::Open(std::string_view url) {
  std::string u(url);
  if (!IsAllowed(url)) {
    Debug::LogWarning("URL refused: " + u);
    ReportFailure(u);
    return false;
  }
  std::function<bool(const std::string&)> handler;
  {
    std::lock_guard lock(g_mutex);
    handler = g_handler;
  }
  Debug::Log("Opening URL: " + u);
  const bool opened = handler ? handler(u) : SpawnOpener(u);
  if (!opened) ReportFailure(u);
  return opened;
}

void UrlOpener::SetFailureHandler(std::function<void(const std::string& url)> handler) {
  std::lock_guard lock(g_mutex);
  g_failureHandler = std::move(handler);
}

void UrlOpener::SetHandler(std::function<bool(const std::string& url)> handler) {
  std::lock_guard lock(g_mutex);
  g_handler = std::move(handler);
}

}  // namespace engine
