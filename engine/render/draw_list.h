// What one frame draws: a list of textured or plain quads in screen pixels (origin top-left, y down),
// in drawing order, each with an optional clip rectangle. The UI builds it; render targets draw it.
// Two lists compare equal exactly when they would draw the same pixels, which lets the renderer skip
// frames in which nothing changed.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/render/picture_tools.h"

namespace engine {

struct DrawCommand {
  Rect dst;              // destination, screen pixels, top-left origin
  Rect src{0, 0, 1, 1};  // part of the picture, as fractions of its size (top-left origin)
  Color color;           // tint (multiplies the picture) or the fill colour without a picture
  PicturePtr picture;    // none: a plain coloured rectangle
  bool clipped = false;
  Rect clip;           // screen pixels, top-left origin, used when `clipped`
  float angle = 0;     // degrees clockwise on screen, about the centre of `dst`
  bool flipX = false;  // the picture mirrored left to right within `dst`

  bool operator==(const DrawCommand& o) const {
    return dst == o.dst && src == o.src && color == o.color && picture == o.picture && clipped == o.clipped &&
           angle == o.angle && flipX == o.flipX && (!clipped || clip == o.clip);
  }
};

struct DrawList {
  int width = 0;  // logical screen size the commands are laid out for
  int height = 0;
  Color clearColor = Color::black();
  std::vector<DrawCommand> commands;

  void Clear() { commands.clear(); }
  bool operator==(const DrawList& o) const {
    return width == o.width && height == o.height && clearColor == o.clearColor && commands == o.commands;
  }
};

}  // namespace engine
