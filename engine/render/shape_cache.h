// Plain rounded rectangles as pictures, the one cache of them: drawn in code once per size, radius and
// colour and shared while anyone holds them, so a screen full of equal cards and buttons costs one
// drawing and one texture.
#pragma once
#include "engine/render/picture_tools.h"

namespace engine {

// A w x h rectangle with corners of `radius` pixels (at most half the shorter side) and a one-pixel
// soft edge, filled with `fill` (white by default, for tinting); null when the size is not drawable.
// Main thread only.
PicturePtr RoundedRectPicture(int width, int height, int radius, Rgba fill = {255, 255, 255, 255});
// Shapes drawn so far (for tests).
size_t RoundedRectsDrawn();

}  // namespace engine
