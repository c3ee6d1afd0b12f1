// KeyNavigation: the keyboard's way over the controls on the screen. Tab and Shift+Tab move the focus
// (the selected object) over the controls that a tap could reach now, in reading order: rows from the
// top, within a row from the left, or from the right in a right-to-left language; the arrow keys move
// it to the nearest control that way. Enter, the keypad's Enter and Space press the focused control as
// a tap would (press, release, click), and the key is used up, so that a page's own Enter does not act
// as well. A text field in focus keeps Enter and Space for itself. The focus is drawn as a ring around
// the control from the first navigation key until the next pointer press: a click selects too, but
// shows no ring and leaves Enter to the page. Main thread only.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/geometry.h"
#include "engine/ui/event_system.h"

namespace engine {

class Object;

class KeyNavigation {
 public:
  // Indices of `rects` (world pixels, y up) in reading order. Rectangles whose centres lie within a
  // row's first rectangle's height share its row.
  static std::vector<size_t> ReadingOrder(const std::vector<Rect>& rects, bool rightToLeft);
  // The app says which way its language reads.
  static void SetRightToLeft(bool rightToLeft) { s_rightToLeft = rightToLeft; }
  static bool rightToLeft() { return s_rightToLeft; }

  // Whether this frame's keys ask for a move or a press (the UI then handles input this frame).
  static bool Wanted();
  // Moves or presses for this frame's keys. `targets` as last laid out.
  static void Process(const std::vector<HitTarget>& targets);
  // The controls that a tap could reach now (active, interactable, clickable, on the screen and on
  // top at their centres), in reading order.
  static std::vector<Object*> Reachable(const std::vector<HitTarget>& targets);
  // Presses `control` as a tap at its centre would: down, up and click to its pointer handlers.
  static void Press(Object& control);

  // The ring: shown after navigation, hidden by a pointer press (and by Reset).
  static bool ringVisible() { return s_ring; }
  static void HideRing();
  static void Reset() { HideRing(); }
  static inline Color ringColor = Color(0.10f, 0.30f, 0.80f, 1);
  // Adds the ring around the focused control to the frame (screen of `width` x `height` pixels).
  static void DrawRing(DrawList& out, int width, int height, float scale);

 private:
  static inline bool s_rightToLeft = false;
  static inline bool s_ring = false;
};

}  // namespace engine
