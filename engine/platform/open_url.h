// Opening an address in the system's browser. Only http, https and the store scheme ("market") are
// opened, and never through a shell: the address is one argument of xdg-open. Tests and headless runs
// can put a handler in place that receives the address instead.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Whether `url` may be opened: one of the allowed schemes, at most 2048 bytes, no white space or
// control characters.
bool IsOpenableURL(std::string_view url);

// Opens `url`. False (with a description in `error`) when it is refused or cannot be started.
bool OpenURL(std::string_view url, std::string* error = nullptr);

// Replaces the opener (an empty function restores xdg-open).
void SetOpenURLHandler(std::function<void(const std::string& url)> handler);

}  // namespace engine
