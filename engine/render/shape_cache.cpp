#include "engine/render/shape_cache.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine {
namespace {
using Key = std::tuple<int, int, int, uint32_t>;

std::map<Key, std::weak_ptr<const Picture>>& Cache() {
  static std::map<Key, std::weak_ptr<const Picture>> cache;
  return cache;
}
size_t g_decodes = 0;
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
  char colour[48];
  if (fill.a == 255) std::snprintf(colour, sizeof colour, "#%02x%02x%02x", fill.r, fill.g, fill.b);
  else std::snprintf(colour, sizeof colour, "#%02x%02x%02x' fill-opacity='%.4f", fill.r, fill.g, fill.b, fill.a / 255.0);
  std::string w = std::to_string(width), h = std::to_string(height), r = std::to_string(radius);
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h + "'><rect x='0' y='0' width='" +
                    w + "' height='" + h + "' rx='" + r + "' fill='" + colour + "'/></svg>";
  auto decoded = DecodeSvg(svg, width, height);
  if (!decoded) return nullptr;
  ++g_decodes;
  PicturePtr shared = Share(std::move(*decoded));
  // Entries of pictures nobody holds any more are dropped now and then, so the map stays small.
  if (cache.size() > 256) {
    for (auto e = cache.begin(); e != cache.end();) e = e->second.expired() ? cache.erase(e) : std::next(e);
  }
  cache[key] = shared;
  return shared;
}

size_t RoundedRectDecodes() { return g_decodes; }

}  // namespace engine
