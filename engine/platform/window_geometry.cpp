/*
 * Converts a window's position and size to and from JSON text and keeps that text in a file. Load
 * and Save handle the file, while Parse and ToText handle the format. Parse accepts all four
 * fields or nothing, so a caller never sees a half-filled geometry.
 */
#include "engine/platform/window_geometry.h"

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/runtime/log.h"

namespace engine {

std::optional<WindowGeometry> WindowGeometry::Parse(const std::string& text) {
  // The false argument turns exceptions off: malformed text yields a discarded value, which the
  // is_object test rejects.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  WindowGeometry g;
  for (auto [name, field] : {std::pair{"x", &g.x}, {"y", &g.y}, {"width", &g.width}, {"height", &g.height}}) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    // Read wide and range-checked before narrowing, so 5000000000 is refused rather than cut down
    // to some other int.
    const long long v = it->get<long long>();
    if (v < -kLargest || v > kLargest) return std::nullopt;
    *field = static_cast<int>(v);
  }
  // Only the size must be positive; a negative x or y is accepted.
  if (g.width <= 0 || g.height <= 0) return std::nullopt;
  return g;
}

std::string WindowGeometry::ToText() const {
  nlohmann::json j;
  j["x"] = x;
  j["y"] = y;
  j["width"] = width;
  j["height"] = height;
  return j.dump() + "\n";
}

std::optional<WindowGeometry> WindowGeometry::Load(const std::string& path) {
  std::string text;
  std::string error;
  if (!ReadFile(path, &text, &error, 4096)) return std::nullopt;  // none yet (or not a file): the default size
  std::optional<WindowGeometry> g = Parse(text);
  if (!g) Debug::LogWarning("Window geometry in " + path + " is damaged; the window opens at its default size");
  return g;
}

bool WindowGeometry::Save(const std::string& path) const {
  std::string error;
  if (WriteFileAtomic(path, ToText(), &error)) return true;
  Debug::LogWarning("Window geometry not saved: " + error);
  return false;
}

}  // namespace engine
