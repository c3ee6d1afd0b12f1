#include "engine/render/shape_cache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace engine {
namespace {
using Key = std::tuple<int, int, int, uint32_t>;

std::map<Key, std::weak_ptr<const Picture>>& Cache() {
  static std::map<Key, std::weak_ptr<const Picture>> cache;
  return cache;
}
size_t g_drawn = 0;

// Corners by their pixels' distance to the corner circle's centre, everything else filled row by row
// (rasterising an SVG of a large shape took tens of milliseconds).
Picture DrawRounded(int w, int h, int radius, Rgba fill) {
  Picture p(w, h, {fill.r, fill.g, fill.b, 0});
  const int r = radius;
  std::vector<uint8_t>& px = p.pixels();
  auto alpha = [&](size_t at, float cover) { px[at + 3] = static_cast<uint8_t>(std::lround(cover * fill.a)); };
  for (int y = 0; y < h; ++y) {
    // Distance from the nearer horizontal edge decides whether the row passes through a corner.
    const int dy = y < r ? r - 1 - y : (y >= h - r ? y - (h - r) : -1);
    for (int x = 0; x < w; ++x) {
      const size_t at = (static_cast<size_t>(y) * w + x) * 4;
      const int dx = x < r ? r - 1 - x : (x >= w - r ? x - (w - r) : -1);
      if (dx >= 0 && dy >= 0) {
        // Pixel centre relative to the corner circle's centre.
        const float cx = dx + 0.5f, cy = dy + 0.5f;
        alpha(at, std::clamp(static_cast<float>(radius) - std::sqrt(cx * cx + cy * cy) + 0.5f, 0.0f, 1.0f));
      } else if (dx < 0 && dy < 0) {
        // The inner part of the row is solid: jump past it.
        const int run = (w - r) - x;
        for (int i = 0; i < run; ++i) px[at + static_cast<size_t>(i) * 4 + 3] = fill.a;
        x += run - 1;
      } else {
        px[at + 3] = fill.a;
      }
    }
  }
  return p;
}
}  // namespace

PicturePtr RoundedRectPicture(int width, int height, int radius, Rgba fill) {
  if (width <= 0 || height <= 0 || width > Picture::kMaxSide || height > Picture::kMaxSide) return nullptr;
  radius = std::max(0, std::min(radius, std::min(width, height) / 2));
  Key key{width, height, radius, uint32_t(fill.r) << 24 | uint32_t(fill.g) << 16 | uint32_t(fill.b) << 8 | fill.a};
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it != cache.end()) {
    if (PicturePtr alive = it->second.lock()) return alive;
  }
  PicturePtr shared = Share(DrawRounded(width, height, radius, fill));
  ++g_drawn;
  // Entries of pictures nobody holds any more are dropped now and then, so the map stays small.
  if (cache.size() > 256) {
    for (auto e = cache.begin(); e != cache.end();) e = e->second.expired() ? cache.erase(e) : std::next(e);
  }
  cache[key] = shared;
  return shared;
}

size_t RoundedRectsDrawn() { return g_drawn; }

}  // namespace engine
