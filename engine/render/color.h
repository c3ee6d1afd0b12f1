// Colours as four floats from 0 to 1 and the HTML colour-string parser ("#RGB", "#RRGGBB", "#RRGGBBAA",
// "#RGBA" or a colour name such as "red").
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& a, const Color& b, float t);
  // 8-bit channels, rounded and clamped.
  uint8_t R8() const { return To8(r); }
  uint8_t G8() const { return To8(g); }
  uint8_t B8() const { return To8(b); }
  uint8_t A8() const { return To8(a); }
  static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }

 private:
  static uint8_t To8(float v) {
    float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(c * 255.f + 0.5f);
  }
};

namespace ColorUtility {
// Parses "#" followed by 3, 4, 6 or 8 hex digits, or one of the usual colour names (case-insensitive).
// Returns nothing for anything else.
std::optional<Color> ParseHtmlString(std::string_view text);
// The same with the engine's usual out-parameter shape; `color` is left alone on failure.
bool TryParseHtmlString(std::string_view text, Color& color);
}  // namespace ColorUtility

}  // namespace engine
