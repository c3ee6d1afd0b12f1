// The app's long-lived services under the root "Services" (App, I18N, BannersManager, AdsManager,
// UmpManager), which survives scene reloads. A reload builds only the pages again: the builder finds
// the surviving root and adds nothing to it, so there is one of each service however often the scene
// is reloaded. The main menu's builder then hands the surviving managers the new menu and its buttons
// (AdsManager::SetMainMenu, BannersManager::SetMoreAppsButtons / SetShareButtons), which apply their
// show/hide rules to them at once.
#pragma once
namespace engine {
class Scene;
class Object;
}  // namespace engine

namespace app {

// The surviving "Services" root of `scene`, or a new one (marked to survive reloads) filled with every
// service. `created` says which.
engine::Object* FindOrCreateServices(engine::Scene& scene, bool* created = nullptr);

}  // namespace app
