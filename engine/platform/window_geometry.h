// WindowGeometry: the window's size and place on the desktop, remembered between runs in a small JSON
// file ({"x": 40, "y": 60, "width": 540, "height": 960}). A file that is missing, damaged, or holds a size
// that no window could have reads as nothing, and the window opens at its default size.
#pragma once
#include <optional>
#include <string>

namespace engine {

struct WindowGeometry {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool operator==(const WindowGeometry&) const = default;

  static constexpr int kLargest = 100000;  // wider or taller than any screen: not a real window's size

  static std::optional<WindowGeometry> Parse(const std::string& text);
  std::string ToText() const;
  static std::optional<WindowGeometry> Load(const std::string& path);
  // Replaces the file atomically; false (logged) when it cannot be written.
  bool Save(const std::string& path) const;
};

}  // namespace engine
