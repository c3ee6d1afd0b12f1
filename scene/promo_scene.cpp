#include "scene/promo_scene.h"

#include <memory>

#include "engine/scene/scene.h"
#include "promo/banners_manager.h"

namespace app {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 240;

enum class Sign { Times, Divide, Plus };

// A card in the app's colours with a large sign on its left: the pictures are drawn here rather than
// shipped, so the build carries no binary art for them.
std::shared_ptr<const engine::Picture> Card(engine::Rgba background, engine::Rgba ink, Sign sign) {
  engine::Picture p(kWidth, kHeight, background);
  const engine::Rgba clear{0, 0, 0, 0};
  const int r = 24;  // rounded corners: cut the pixels outside a quarter circle in each corner
  for (int y = 0; y < r; ++y) {
    for (int x = 0; x < r; ++x) {
      int dx = r - x, dy = r - y;
      if (dx * dx + dy * dy > r * r) {
        p.SetPixel(x, y, clear);
        p.SetPixel(kWidth - 1 - x, y, clear);
        p.SetPixel(x, kHeight - 1 - y, clear);
        p.SetPixel(kWidth - 1 - x, kHeight - 1 - y, clear);
      }
    }
  }
  const int cx = 120, cy = kHeight / 2, arm = 70, w = 12;
  switch (sign) {
    case Sign::Times:
      for (int t = -arm; t <= arm; ++t) {
        p.FillRect(cx + t - w / 2, cy + t - w / 2, w, w, ink);
        p.FillRect(cx + t - w / 2, cy - t - w / 2, w, w, ink);
      }
      break;
    case Sign::Divide:
      p.FillRect(cx - arm, cy - w / 2, 2 * arm, w, ink);
      p.FillRect(cx - w, cy - 50 - w, 2 * w, 2 * w, ink);
      p.FillRect(cx - w, cy + 50 - w, 2 * w, 2 * w, ink);
      break;
    case Sign::Plus:
      p.FillRect(cx - arm, cy - w / 2, 2 * arm, w, ink);
      p.FillRect(cx - w / 2, cy - arm, w, 2 * arm, ink);
      break;
  }
  // Three "text lines" to the right of the sign.
  for (int line = 0; line < 3; ++line) p.FillRect(260, 70 + line * 40, line == 2 ? 180 : 280, 18, ink);
  return std::make_shared<const engine::Picture>(std::move(p));
}

}  // namespace

std::vector<Banners> BuiltInBanners() {
  const engine::Rgba white{255, 255, 255, 255};
  return {
      {Card({46, 125, 214, 255}, white, Sign::Times), "https://example.org/apps/times-tables"},
      {Card({232, 93, 74, 255}, white, Sign::Divide), "https://example.org/apps/division"},
      {Card({67, 160, 71, 255}, white, Sign::Plus), "https://example.org/apps/adding"},
  };
}

void AddBannersManager(engine::Object& services) {
  // One manager per scene: after a reload the one that survived with its services root goes on.
  if (services.scene().FindObjectOfType<BannersManager>(true)) return;
  engine::Object* o = services.scene().CreateObject("BannersManager", &services);
  auto* banners = o->AddComponent<BannersManager>();
  banners->SetDefaultAndroidBanners(BuiltInBanners());
  banners->SetDefaultShare(BuiltInShareText());
}

std::string BuiltInShareText() { return "Practise the times tables with me: https://example.org/apps/times-tables"; }

}  // namespace app
