/*
 * Fits the canvas into a window, maps window points onto it and picks the opening size. Reference
 * sizes must be positive, as they are divisors.
 */
#include "engine/render/letterbox.h"

#include <algorithm>

namespace engine {

Letterbox FitLetterbox(int width, int height, int referenceWidth, int referenceHeight) {
  width = std::max(1, width);
  height = std::max(1, height);
  Letterbox box;
  // Compares aspects by cross-multiplying, widened against overflow. A 1920x1080 window with
  // reference 1080x1920 is the wider, so the height stays 1080 and the width becomes 607.
  if (static_cast<long long>(width) * referenceHeight > static_cast<long long>(height) * referenceWidth) {
    box.height = height;
    box.width = std::max(1, static_cast<int>(static_cast<long long>(height) * referenceWidth / referenceHeight));
  } else {
    box.width = width;
    box.height = std::max(1, static_cast<int>(static_cast<long long>(width) * referenceHeight / referenceWidth));
  }
  // An odd spare pixel goes to the right or bottom bar.
  box.x = (width - box.width) / 2;
  box.y = (height - box.height) / 2;
  return box;
}

Vector2 WindowToWorld(const Letterbox& box, Vector2 windowPoint, Vector2 pixelsPerPoint) {
  const float px = windowPoint.x * pixelsPerPoint.x - static_cast<float>(box.x);
  const float py = windowPoint.y * pixelsPerPoint.y - static_cast<float>(box.y);
  return {px, static_cast<float>(box.height) - py};
}

WindowSize InitialWindowSize(int usableWidth, int usableHeight, int preferredHeight, int referenceWidth,
                             int referenceHeight) {
  int h = preferredHeight;
  if (usableHeight > 0) h = std::min(h, usableHeight * 9 / 10);
  if (usableWidth > 0) {
    const int widest = usableWidth * 9 / 10;
    // The width limit is turned into a height, so one number keeps the aspect: 360 wide at
    // 1080:1920 allows 640.
    h = std::min(h, static_cast<int>(static_cast<long long>(widest) * referenceHeight / referenceWidth));
  }
  h = std::max(h, 1);
  return {std::max(1, static_cast<int>(static_cast<long long>(h) * referenceWidth / referenceHeight)), h};
}

}  // namespace engine
