#include "scene/app_scene.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "scene/ads_scene.h"
#include "scene/app_controller_scene.h"
#include "scene/framework_scene.h"
#include "scene/i18n_scene.h"
#include "scene/promo_scene.h"

namespace app {

void BuildAppScene(engine::Scene& scene) {
  // Long-lived services live under one root that survives reloads.
  engine::Object* services = scene.CreateObject("Services");
  scene.DontDestroyOnLoad(services);
  // Each subsystem adds its objects below (App, I18N, BannersManager, AdsManager, ...).
  AddTranslationService(*services);
  AddAppController(*services);
  AddBannersManager(*services);
  AddAdvertising(*services);
  engine::Object* canvas = engine::ui::CreateCanvas(scene);
  AddScreenFramework(*canvas);
}

}  // namespace app
