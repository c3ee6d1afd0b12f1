// InputFeed: the one way input enters the player. A window backend (from its events) and the
// automation driver (from scripted steps) both call it, so that the key and pointer state that
// `Input` reports and the queue the UI's event system takes each frame always see the same thing:
// a scripted tap is a press and a release of the primary pointer at the same place, exactly as a
// click in the window is. Main thread only.
#pragma once
#include <string_view>

#include "engine/platform/input.h"
#include "engine/render/geometry.h"
#include "engine/render/input_queue.h"

namespace engine {

class InputFeed {
 public:
  // The primary pointer pressed (down) or released at `at` (world pixels).
  static void PointerButton(Vector2 at, bool down);
  // The pointer moved to `at`; the UI sees the move only while the pointer is pressed (a drag).
  static void PointerMove(Vector2 at);
  // A key went down or up. Backspace, Return and the keypad's Enter also edit the text field being
  // edited when they go down.
  static void Key(KeyCode key, bool down);
  // A wheel or touchpad scroll with the pointer at `at`: the content under it moves by `scroll`
  // (world pixels, y up: a positive y shows what lies further down a list).
  static void Wheel(Vector2 at, Vector2 scroll);
  // Text typed (UTF-8).
  static void Text(std::string_view utf8);

 private:
  static inline bool s_pressed = false;  // the primary pointer is down (between a press and its release)
};

}  // namespace engine
