// Opening a URL with the system's opener (xdg-open), started directly with posix_spawn: no shell ever
// sees the URL. Only the schemes http, https and market (the store) are opened, and file addresses of
// regular files inside the asset folder (pages shipped with the app); anything else, and any URL with
// spaces or control characters, is refused and logged. Tests and headless runs install a handler that
// records instead of starting a program. When an address cannot be opened (refused, no opener, or the
// opener ends with a failure) the failure handler hears of it on the main thread, so the app can say so.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
 public:
  // True when the URL was accepted and handed to the opener (or the installed handler).
  static bool Open(std::string_view url);
  // Whether Open would accept the URL.
  static bool IsAllowed(std::string_view url);
  // Replaces the system opener; an empty function restores it.
  static void SetHandler(std::function<bool(const std::string& url)> handler);
  // Called on the main thread with each address that could not be opened; empty: nobody is told.
  static void SetFailureHandler(std::function<void(const std::string& url)> handler);
  // "file://" and the absolute path of `path`.
  static std::string FileUrl(const std::string& path);
};

}  // namespace engine
