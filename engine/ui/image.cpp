#include "engine/ui/image.h"

#include <algorithm>

namespace engine {
namespace {
Rect FitAspect(const Rect& r, const Picture& p) {
  if (p.empty() || r.width <= 0 || r.height <= 0) return r;
  float pa = static_cast<float>(p.width()) / static_cast<float>(p.height());
  float ra = r.width / r.height;
  if (ra > pa) {
    float w = r.height * pa;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / pa;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}
}  // namespace

void Image::Populate(const UiDrawContext& ctx, const Rect& worldIn) {
  const PicturePtr& pic = activeSprite();
  Rect world = preserveAspect && pic ? FitAspect(worldIn, *pic) : worldIn;
  Rect src{0, 0, 1, 1};
  if (type == Type::Filled) {
    float f = std::clamp(fillAmount.value(), 0.f, 1.f);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      float w = world.width * f;
      if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
        world.x += world.width - w;
        src.x = 1 - f;
      }
      world.width = w;
      src.width = f;
    } else {
      float h = world.height * f;
      if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
        world.y += world.height - h;
      } else {
        src.y = 1 - f;  // picture rows run from the top
      }
      world.height = h;
      src.height = f;
    }
  }
  if (flipHorizontally) src.x = 1 - src.x - src.width;  // the part shown is taken from the mirrored picture
  ctx.Add(world, DrawColor(), pic, src, flipHorizontally);
}

void RawImage::Populate(const UiDrawContext& ctx, const Rect& world) {
  Rect src{uvRect.x, 1 - uvRect.y - uvRect.height, uvRect.width, uvRect.height};
  ctx.Add(world, DrawColor(), texture, src);
}

}  // namespace engine
