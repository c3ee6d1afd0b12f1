// Opening a URL with the system's opener (xdg-open), started directly with posix_spawn: no shell ever
// sees the URL. Only the schemes http, https and market (the store) are opened; anything else, and any
// URL with spaces or control characters, is refused and logged. Tests and headless runs install a
// handler that records instead of starting a program.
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
};

}  // namespace engine
