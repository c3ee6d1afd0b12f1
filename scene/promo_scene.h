// The cross-promotion's part of the app's scene: the banner catalogue with its built-in banners, shown
// until a downloaded catalogue and its pictures are on the device, and the built-in share text.
#pragma once
#include <string>
#include <vector>

#include "promo/banner_info.h"

namespace engine {
class Object;
}

namespace app {

// Adds the single BannersManager object under `services`, unless the scene has one already. The main menu's more-apps and share buttons
// are handed to it where the menu is built (BannersManager::SetMoreAppsButtons / SetShareButtons).
void AddBannersManager(engine::Object& services);

std::vector<Banners> BuiltInBanners();
std::string BuiltInShareText();

}  // namespace app
