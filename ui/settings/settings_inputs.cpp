/*
 * Turns typed text into numbers and numbers back into text, and sets the look of a pair of fields.
 * Integers have their own digit loop; floats and doubles share one route that reads a long double
 * and only then narrows it. The parsers write their result only on success, and the end-edit
 * functions chain the steps: parse, clamp, write the text back, store the target.
 */
#include "ui/settings/settings_inputs.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/on_screen_keyboard.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace settings_inputs {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a decimal number as long double, saturating what even that cannot hold.
bool ParseLongDouble(std::string_view text, long double& out) {
  // An owned copy is needed because the sign is dropped and commas are changed in place:
  // from_chars rejects a leading plus and knows only the point.
  std::string s(Trim(text));
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  if (s.empty() || s.front() == '+') return false;  // "+" alone or "++1"
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  long double value = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::general);
  // Text left over refuses the whole input, so "12abc" and "1,2,3" fail instead of giving 12 or
  // 1.2.
  if (ptr != end) return false;
  // from_chars leaves value unchanged here, so the result is built by hand: "1e99999" gives
  // infinity, "-1e-99999" gives minus zero.
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small in magnitude: the exponent's sign tells which.
    const bool negative = s.front() == '-';
    const size_t e = s.find_first_of("eE");
    const bool tiny = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
    value = tiny ? 0.0L : std::numeric_limits<long double>::infinity();
    if (negative) value = -value;
  } else if (ec != std::errc()) {
    return false;
  }
  // from_chars accepts "nan", and a NaN would slip through both comparisons of a later clamp.
  if (std::isnan(value)) return false;
  out = value;
  return true;
}

template <class T>
bool ParseReal(std::string_view text, T& out) {
  long double v = 0;
  if (!ParseLongDouble(text, v)) return false;
  constexpr long double kMax = std::numeric_limits<T>::max();
  // The range is tested before the cast, because converting a finite value outside T's range is
  // undefined. "1e39" read as a float becomes infinity.
  if (v > kMax) {
    out = std::numeric_limits<T>::infinity();
  } else if (v < -kMax) {
    out = -std::numeric_limits<T>::infinity();
  } else {
    out = static_cast<T>(v);
  }
  return true;
}

// The shortest text that reads back as the value, with the number pad's decimal separator.
template <class T>
std::string Shortest(T value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return {};
  std::string text(buf, ptr);
  if (size_t point = text.find('.'); point != std::string::npos)
    text.replace(point, 1, engine::OnScreenKeyboard::decimalSeparator());
  return text;
}
}  // namespace

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

bool ParseInt32(std::string_view text, int32_t& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  int64_t magnitude = 0;
  // One more than the largest int32, so that -2147483648 still fits. For "99999999999" the
  // magnitude stops at 9999999999, is cut to 2147483648 and, being positive, ends as 2147483647;
  // the remaining characters are still checked for being digits.
  constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    if (magnitude < kCap) magnitude = magnitude * 10 + (c - '0');  // stops growing past the limit
  }
  if (magnitude > kCap) magnitude = kCap;
  int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  out = static_cast<int32_t>(value);
  return true;
}

bool ParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }

std::string FormatFloat(float value) { return Shortest(value); }

std::string FormatDouble(double value) {
  // The range check must precede the narrowing cast. A plain double 0.1 changes on the way through
  // float, so it is printed as a double.
  if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max() &&
      static_cast<double>(static_cast<float>(value)) == value) {
    return Shortest(static_cast<float>(value));
  }
  return Shortest(value);
}

void EndEditInt(engine::InputField& input, int32_t& target, int32_t min, int32_t max) {
  if (IsBlank(input.text())) input.SetText("0");
  int32_t value = 0;
  // Text such as "abc" counts as 0 before the clamp, so with limits 1 to 999 the field ends up
  // showing 1.
  if (!ParseInt32(input.text(), value)) value = 0;
  if (value < min) value = min;
  if (value > max) value = max;
  input.SetText(std::to_string(value));
  target = value;
}

void EndEditDouble(engine::InputField& input, double& target, double min, double max) {
  if (IsBlank(input.text())) input.SetText("0");
  float value = 0;
  if (!ParseFloat(input.text(), value)) value = 0;
  if (value < min) value = static_cast<float>(min);
  // An oversized text arrives here as infinity and is brought down to max.
  if (value > max) value = static_cast<float>(max);
  input.SetText(FormatFloat(value));
  target = static_cast<double>(value);
}

void ProductRangeLook::Apply(bool isOn) const {
  for (engine::InputField* field : {from, to}) {
    if (!field) continue;
    field->interactable = isOn;
    // Before the field's own creation step its background is not linked yet: take the image beside it.
    engine::Image* background = field->background() ? field->background() : field->GetComponent<engine::Image>();
    if (background && (activeBackground || inactiveBackground)) {
      background->sprite = isOn ? activeBackground : inactiveBackground;
    }
  }
  for (engine::Object* label : {fromTextActive, toTextActive}) {
    if (label) label->SetActive(isOn);
  }
  for (engine::Text* label : {fromTextInactive, toTextInactive}) {
    if (label) label->gameObject().SetActive(!isOn);
  }
}

}  // namespace settings_inputs
