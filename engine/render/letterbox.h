// The window's arithmetic, kept apart from SDL so that it can be tested: the letter-boxed rectangle of
// the portrait canvas inside a window of any shape (never stretched, bars on the long sides), the way
// from a window point to the canvas's world pixels, and the size a window opens at.
#pragma once
#include "engine/render/geometry.h"

namespace engine {

struct Letterbox {
  int x = 0, y = 0;           // top-left corner inside the drawable, pixels
  int width = 1, height = 1;  // the logical screen, pixels
  bool operator==(const Letterbox&) const = default;
};

// The largest rectangle of the aspect referenceWidth : referenceHeight that fits a drawable of
// `width` x `height` pixels, centred (bars left and right of a wide window, above and below a tall one).
Letterbox FitLetterbox(int width, int height, int referenceWidth, int referenceHeight);

// A point of the window (points from the top-left, as the window system reports the mouse) in world
// pixels of the logical screen (from its bottom-left, y up). `pixelsPerPoint` is the drawable's size
// over the window's (above 1 on a high-density screen). Points on the bars lie outside 0..width/height.
Vector2 WindowToWorld(const Letterbox& box, Vector2 windowPoint, Vector2 pixelsPerPoint);

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};
// The size a window of the reference aspect opens at: `preferredHeight` points, but no taller than 90 %
// of the usable height of the screen and no wider than 90 % of its width (a high-density screen that
// reports few points gets a window that still fits). Unknown screens (0) leave the preferred size.
WindowSize InitialWindowSize(int usableWidth, int usableHeight, int preferredHeight, int referenceWidth,
                             int referenceHeight);

}  // namespace engine
