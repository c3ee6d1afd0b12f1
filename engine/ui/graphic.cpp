/*
 * Turns a rectangle in world pixels, y up, into a draw command with y down, settling tint, turn
 * and clip on the way.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void UiDrawContext::Add(const Rect& world, const Color& color, const PicturePtr& picture, Rect src, bool flipX) const {
  if (!out) return;
  // The override replaces red, green and blue but keeps the graphic's own alpha as a factor: 0.5
  // under an override of 0.8 gives 0.4.
  Color c = colorOverride ? Color(colorOverride->r, colorOverride->g, colorOverride->b, colorOverride->a * color.a)
                          : color;
  c.a *= alpha;
  if (c.a <= 0 || world.width <= 0 || world.height <= 0) return;
  DrawCommand cmd;
  Rect at = world;
  if (angle != 0) {
    // The quad keeps its size; its centre turns about the graphic's pivot.
    const Vector2 centre = pivot + (world.center() - pivot).Rotated(angle);
    at = {centre.x - world.width / 2, centre.y - world.height / 2, world.width, world.height};
    cmd.angle = -angle;  // the screen's y points down
  }
  // On a screen 1920 high with no offset, a rectangle from y 100 to 300 gets the top 1620.
  float top = static_cast<float>(screenHeight) - (at.yMax() + offset.y);
  cmd.dst = {at.x + offset.x, top, at.width, at.height};
  cmd.src = src;
  cmd.color = c;
  cmd.picture = picture;
  cmd.flipX = flipX && picture;
  if (clipped) {
    cmd.clipped = true;
    cmd.clip = {clip.x, static_cast<float>(screenHeight) - clip.yMax(), clip.width, clip.height};
  }
  out->commands.push_back(std::move(cmd));
}

}  // namespace engine
