/*
 * Looks for a live root named "Services" and, failing that, builds one and runs every Add function
 * on it; a reused root returns before any of them is called.
 */
#include "scene/services_scene.h"

#include "engine/scene/scene.h"
#include "scene/ads_scene.h"
#include "scene/app_controller_scene.h"
#include "scene/history_scene.h"
#include "scene/i18n_scene.h"
#include "scene/promo_scene.h"

namespace app {

engine::Object* FindOrCreateServices(engine::Scene& scene, bool* created) {
  for (const auto& root : scene.roots()) {
    // A root marked for destruction is passed over despite its name.
    if (root->name() == "Services" && !root->markedForDestroy()) {
      if (created) *created = false;
      return root.get();
    }
  }
  engine::Object* services = scene.CreateObject("Services");
  scene.DontDestroyOnLoad(services);
  AddTranslationService(*services);
  AddAppController(*services);
  AddAnswerHistory(*services);
  AddBannersManager(*services);
  AddAdvertising(*services);
  if (created) *created = true;
  return services;
}

}  // namespace app
