// Key, pointer and typed-text state per frame. Backends (the window, the automation driver, tests)
// feed events with FeedKey/FeedPointer/FeedText; the frame loop calls BeginFrame() at the start of
// every frame, which clears the went-down/released flags of the previous frame. A key pressed and
// released within one frame reads as both down and up in that frame. Escape is the phone's back key.
// Main thread only.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode {
  // clang-format off
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
  Escape, Return, Backspace, Delete, Tab, Space,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0,  // primary pointer button / touch
  Count    // number of key codes, not a key
  // clang-format on
};

// Names as written in scripts and logs: "A", "Alpha1", "Escape", "Return", "UpArrow", ...
std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

class Input {
 public:
  static bool GetKey(KeyCode key);      // held now
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // released this frame
  static bool anyKeyDown();
  // Uses the key up for the rest of this frame: GetKeyDown and GetKeyUp read false for it until the
  // next frame (a layer that answered the back key keeps the layers below from answering it again).
  static void UseKey(KeyCode key);

  // Pointer (mouse or touch), in canvas coordinates. Button 0 is the only one.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static float mouseX();
  static float mouseY();

  // Text typed during this frame (UTF-8), for text fields.
  static const std::string& inputString();

  static void BeginFrame();
  static void FeedKey(KeyCode key, bool down);
  // A layer of the player above the scene (the advertising overlay, which on a phone would be a
  // screen of its own) may take keys before the scene sees them: the interceptor returns true for a
  // key it took. One at a time; an empty function removes it.
  static void SetKeyInterceptor(std::function<bool(KeyCode key, bool down)> interceptor);
  static void FeedPointer(float x, float y, std::optional<bool> down = std::nullopt);
  static void FeedText(std::string_view utf8);
  // Forgets every held key, pointer press and flag (after a modal overlay closes, so that the press
  // that closed it acts on nothing).
  static void ResetInputAxes();
};

}  // namespace engine
