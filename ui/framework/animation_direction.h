// How a page change moves the pages: LEFT sends the shown page out to the left and brings the next one
// in from the right (going deeper), RIGHT the reverse (going back), NONE shows the next page in place.
#pragma once
#include <cstdint>

enum class AnimationDirection : int32_t {
  LEFT = 0,
  RIGHT = 1,
  NONE = 2,
};
