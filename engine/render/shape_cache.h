// Plain rounded rectangles as pictures, rasterised from SVG once per size, radius and colour and shared
// while anyone holds them: a screen full of equal cards and buttons costs one decode and one texture.
#pragma once
#include "engine/render/picture_tools.h"

namespace engine {

// A w x h rectangle with corners of `radius` pixels filled with `fill` (white by default, for tinting);
// null when the size is not drawable. Main thread only.
PicturePtr RoundedRectPicture(int width, int height, int radius, Rgba fill = {255, 255, 255, 255});
// Shapes decoded so far (for tests).
size_t RoundedRectDecodes();

}  // namespace engine
