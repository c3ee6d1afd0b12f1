#include "scene/ads_scene.h"

#include "ads/ads_manager.h"
#include "ads/full_screen_ad_controller.h"
#include "ads/full_screen_rewaeded_ad_controller.h"
#include "ads/ump_manager.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"

namespace app {
namespace {

std::string Setting(const char* path) {
  return engine::Settings::Has(path) ? engine::Settings::GetString(path) : std::string();
}

// A loader covering the screen; the drawn parts are added by the advertising overlay.
engine::Object* MakeLoader(engine::Scene& scene, const char* name) {
  engine::Object* loader = scene.CreateObject(name, nullptr, false);
  scene.DontDestroyOnLoad(loader);
  return loader;
}

}  // namespace

void AddAdvertising(engine::Object& services) {
  engine::Scene& scene = services.scene();
  if (scene.FindObjectOfType<AdsManager>(true)) return;

  engine::Object* ads = scene.CreateObject("AdsManager", &services, false);
  ads->AddComponent<FullScreenAdController>();
  ads->AddComponent<FullScreenRewaededAdController>();
  AdsManager* manager = ads->AddComponent<AdsManager>();
  const std::string type = Setting("ads.type");
  manager->type = AdsTypeFromName(type);
  if (manager->type != AdsType::Android && manager->type != AdsType::Ios && manager->type != AdsType::Debug) {
    engine::Debug::LogWarning("Settings: 'ads.type' is not Android, Ios or Debug; no unit ids are used");
  }
  manager->idsJson = Setting("ads.idsJson");
  manager->loader = MakeLoader(scene, "AdsLoader");
  ads->SetActive(true);

  engine::Object* ump = scene.CreateObject("UmpManager", &services);
  ump->AddComponent<UmpManager>()->loader = MakeLoader(scene, "ConsentLoader");
}

}  // namespace app
