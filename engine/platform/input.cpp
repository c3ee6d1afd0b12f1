/*
 * Keeps one process-wide table with held, went-down and came-up flags per key, plus the pointer
 * position and typed text. The Feed calls change it as events arrive, the getters read it, and
 * BeginFrame clears the per-frame part while held keys and the pointer position carry over.
 * Pointer presses go through FeedKey as Mouse0, so the interceptor and the repeat filter apply to
 * them too. BeginFrame has to run before a frame's events are fed, or it would erase them.
 */
#include "engine/platform/input.h"

#include <array>

namespace engine {
namespace {

constexpr size_t kCount = static_cast<size_t>(KeyCode::Count);

struct State {
  std::array<bool, kCount> held{};
  std::array<bool, kCount> down{};
  std::array<bool, kCount> up{};
  float x = 0, y = 0;
  std::string text;
};

std::function<bool(KeyCode, bool)>& KeyInterceptor() {
  static std::function<bool(KeyCode, bool)> interceptor;
  return interceptor;
}

State& S() {
  static State state;
  return state;
}

// Values outside the table, KeyCode::Count included, map to slot 0. FeedKey never sets that slot,
// so such keys read as not pressed.
size_t Index(KeyCode key) {
  size_t i = static_cast<size_t>(key);
  return i < kCount ? i : 0;
}

// Indexed by the enum value, so the order here must follow KeyCode exactly.
constexpr std::array<std::string_view, kCount> kNames = {
    // clang-format off
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
    "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadPeriod",
    "Escape", "Return", "Backspace", "Delete", "Tab", "Space",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0",
    // clang-format on
};
// A missing name would leave the last entry empty and stop the build; two swapped names would
// still pass.
static_assert(kNames[kCount - 1] == "Mouse0", "every KeyCode needs a name, in enum order");

}  // namespace

std::string_view KeyCodeName(KeyCode key) { return kNames[Index(key)]; }

// The match is exact and case-sensitive. The search starts at 1, so "None" yields nullopt like an
// unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (size_t i = 1; i < kCount; ++i) {
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

bool Input::GetKey(KeyCode key) { return key != KeyCode::None && S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && S().up[Index(key)]; }

// Mouse0 is in the table, so a pointer press counts as well.
bool Input::anyKeyDown() {
  for (size_t i = 1; i < kCount; ++i) {
    if (S().down[i]) return true;
  }
  return false;
}

bool Input::GetMouseButton(int button) { return button == 0 && GetKey(KeyCode::Mouse0); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && GetKeyDown(KeyCode::Mouse0); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && GetKeyUp(KeyCode::Mouse0); }
float Input::mouseX() { return S().x; }
float Input::mouseY() { return S().y; }
const std::string& Input::inputString() { return S().text; }

// The held flag stays, so GetKey still reads true and a release in a later frame is still
// recorded.
void Input::UseKey(KeyCode key) {
  if (key == KeyCode::None) return;
  S().down[Index(key)] = false;
  S().up[Index(key)] = false;
}

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.text.clear();
}

void Input::SetKeyInterceptor(std::function<bool(KeyCode, bool)> interceptor) {
  KeyInterceptor() = std::move(interceptor);
}

void Input::FeedKey(KeyCode key, bool down) {
  if (key == KeyCode::None || Index(key) == 0) return;
  // Asked before any state changes, and also for repeats, which are filtered only below. An event
  // it takes leaves held and both flags as they were.
  if (KeyInterceptor() && KeyInterceptor()(key, down)) return;
  State& s = S();
  size_t i = Index(key);
  // Auto-repeat downs of a held key and releases of a key that is not held are ignored.
  if (down && !s.held[i]) {
    // Down, down, up within one frame: the first sets held and down, the second is ignored, the
    // third clears held and sets up, so both flags read true.
    s.held[i] = true;
    s.down[i] = true;
  } else if (!down && s.held[i]) {
    s.held[i] = false;
    s.up[i] = true;
  }
}

// The position is stored first, so an interceptor that handles the press already reads the new
// coordinates. Without a value for down, the button state is untouched.
void Input::FeedPointer(float x, float y, std::optional<bool> down) {
  S().x = x;
  S().y = y;
  if (down) FeedKey(KeyCode::Mouse0, *down);
}

// Appends, since one frame may bring several pieces of text.
void Input::FeedText(std::string_view utf8) { S().text.append(utf8); }

// With held cleared, the release of a key that is still down is ignored when it arrives, while
// another down event counts as a new press. The pointer position is kept.
void Input::ResetInputAxes() {
  State& s = S();
  s.held.fill(false);
  s.down.fill(false);
  s.up.fill(false);
  s.text.clear();
}

}  // namespace engine
