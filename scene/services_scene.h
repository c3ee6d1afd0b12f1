// The app's long-lived services under the root "Services" (App, I18N, BannersManager, AdsManager,
// UmpManager), which survives scene reloads. A reload builds only the pages again: the builder finds
// the surviving root and adds nothing to it, so there is one of each service however often the scene
// is reloaded; the main menu's builder then hands the services the new menu and its buttons.
#pragma once
#include <vector>

#include "engine/scene/ref.h"

namespace engine {
class Scene;
class Object;
class Component;
}  // namespace engine

namespace app {

// The surviving "Services" root of `scene`, or a new one (marked to survive reloads) filled with every
// service. `created` says which.
engine::Object* FindOrCreateServices(engine::Scene& scene, bool* created = nullptr);

// What the services hold of the main menu, from the scene just built: the advert manager's menu (told
// to show or hide its remove-adverts button) and the banner catalogue's more-apps and share buttons.
// Each manager applies its show/hide rules to them at once, as it did for the menu they replace.
void WireMenuToServices(engine::Component* mainMenu, std::vector<engine::Ref<engine::Object>> moreAppsButtons,
                        std::vector<engine::Ref<engine::Object>> shareButtons);

}  // namespace app
