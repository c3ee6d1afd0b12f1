/*
 * Builds the advert and consent managers under the services root, gives each its own loader, and
 * ties banner requests to page changes. The advert manager's object is created inactive, filled
 * with its type, unit ids and loader, and only then activated. The page-change hook holds no
 * pointer to the manager but looks it up on each call, so it can be installed whether or not a
 * manager exists.
 */
#include "scene/ads_scene.h"

#include "ads/ads_manager.h"
#include "ads/full_screen_ad_controller.h"
#include "ads/full_screen_rewaeded_ad_controller.h"
#include "ads/ump_manager.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "scene/theme.h"
#include "ui/framework/deferred_sprite.h"
#include "ui/framework/gui_manager.h"
#include "ui/framework/spin.h"

namespace app {
namespace {

constexpr int kLoaderSortingOrder = 30000;

// A missing setting reads as an empty string, so callers need no check of their own.
std::string Setting(const char* path) {
  return engine::Settings::Has(path) ? engine::Settings::GetString(path) : std::string();
}

// A loader: its own canvas over the app's pages (below the advertising overlay), a dim full-screen
// blocker that swallows touches, and a light ring in the middle that turns while the loader is shown.
engine::Object* MakeLoader(engine::Scene& scene, const char* name) {
  engine::Object* loader = scene.CreateObject(name, nullptr, false);
  // The loader has no parent that could keep it alive, and its manager holds a pointer to it, so
  // it must outlive a scene reload by itself.
  scene.DontDestroyOnLoad(loader);
  loader->AddComponent<engine::RectTransform>();
  loader->AddComponent<engine::Canvas>()->sortingOrder = kLoaderSortingOrder;
  loader->AddComponent<engine::CanvasScaler>();
  engine::Object* blocker = scene.CreateObject("Blocker", loader);
  blocker->AddComponent<engine::RectTransform>()->FillParent();
  blocker->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.55f);
  engine::Object* mark = scene.CreateObject("Spinner", blocker);
  auto* rt = mark->AddComponent<engine::RectTransform>();
  rt->sizeDelta = {120, 120};
  auto* img = mark->AddComponent<engine::Image>();
  img->color = engine::Color(1, 1, 1, 0.85f);
  // The ring takes no touches, which leaves them all to the blocker behind it.
  img->raycastTarget = false;
  mark->AddComponent<DeferredSprite>()->Set([] { return theme::Picture("spinner", 120, 120); });
  mark->AddComponent<Spin>();
  return loader;
}

}  // namespace

void AddAdvertising(engine::Object& services) {
  engine::Scene& scene = services.scene();
  // Leaving here also skips the loaders and the consent manager, so a second call adds no
  // duplicates.
  if (scene.FindObjectOfType<AdsManager>(true)) return;

  engine::Object* ads = scene.CreateObject("AdsManager", &services, false);
  ads->AddComponent<FullScreenAdController>();
  ads->AddComponent<FullScreenRewaededAdController>();
  AdsManager* manager = ads->AddComponent<AdsManager>();
  const std::string type = Setting("ads.type");
  manager->type = AdsTypeFromName(type);
  // An unknown type is only reported; the rest of the set-up still runs.
  if (manager->type != AdsType::Android && manager->type != AdsType::Ios && manager->type != AdsType::Debug) {
    engine::Debug::LogWarning("Settings: 'ads.type' is not Android, Ios or Debug; no unit ids are used");
  }
  manager->idsJson = Setting("ads.idsJson");
  manager->loader = MakeLoader(scene, "AdsLoader");
  // Activation comes last, so the manager becomes active with every field above already set.
  ads->SetActive(true);

  engine::Object* ump = scene.CreateObject("UmpManager", &services);
  ump->AddComponent<UmpManager>()->loader = MakeLoader(scene, "ConsentLoader");
}

void AskForBannerOnPageChange(GUIManager& switcher) {
  switcher.beforePageChange = [] {
    AdsManager* ads = AdsManager::Instance();
    // After a failed load the banner is requested again even if one is still visible.
    if (ads && (ads->isError || !ads->BannerVisible())) ads->RequestBanner();
  };
}

}  // namespace app
