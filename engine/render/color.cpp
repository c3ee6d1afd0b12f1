/*
 * Blends two colours channel by channel and turns an HTML colour string into a Color. Text that
 * starts with '#' is decoded as hex digits and never reaches the name table; other text is
 * lowercased and looked up there. TryParseHtmlString wraps ParseHtmlString, so both accept the
 * same strings.
 */
#include "engine/render/color.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace ColorUtility {
namespace {
// Returns -1 for a character that is no hex digit, which makes the parser reject the whole string.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  const char* name;
  Color color;
};
// Names must be lower case, since only the input is lowercased. The size must equal the number of
// rows: a spare element would have a null name, which the parser's comparison cannot take.
constexpr std::array<NamedColor, 17> kNames{{
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.f, 1}},
    {"lightblue", {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
    {"purple", {128 / 255.f, 0, 128 / 255.f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.f, 192 / 255.f, 192 / 255.f, 1}},
    {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"gray", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.f, 0, 1}},
    {"green", {0, 128 / 255.f, 0, 1}},
}};
}  // namespace

std::optional<Color> ParseHtmlString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') {
    std::string_view hex = text.substr(1);
    int v[8];
    // Stops at the eight values v can hold; a longer string is refused by the switch, which looks
    // at the full length.
    for (size_t i = 0; i < hex.size() && i < 8; ++i) {
      v[i] = HexValue(hex[i]);
      if (v[i] < 0) return std::nullopt;
    }
    // A single digit stands for itself doubled: "8" gives 8 * 17 = 136, the same as "88".
    auto nib = [&](int i) { return static_cast<uint8_t>(v[i] * 17); };
    // i is the index of the high digit: "a0" gives 10 * 16 + 0 = 160.
    auto byte = [&](int i) { return static_cast<uint8_t>(v[i] * 16 + v[i + 1]); };
    switch (hex.size()) {
      case 3: return Color::FromBytes(nib(0), nib(1), nib(2));
      case 4: return Color::FromBytes(nib(0), nib(1), nib(2), nib(3));
      case 6: return Color::FromBytes(byte(0), byte(2), byte(4));
      case 8: return Color::FromBytes(byte(0), byte(2), byte(4), byte(6));
      default: return std::nullopt;
    }
  }
  std::string lower;
  for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const auto& n : kNames) {
    if (lower == n.name) return n.color;
  }
  return std::nullopt;
}

bool TryParseHtmlString(std::string_view text, Color& color) {
  auto c = ParseHtmlString(text);
  if (!c) return false;
  color = *c;
  return true;
}
}  // namespace ColorUtility

}  // namespace engine
