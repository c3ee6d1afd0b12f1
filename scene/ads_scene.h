// The advertising part of the app's scene: the advert manager's object (the manager and its two
// full-screen controllers), the consent manager, and the loaders they show. Unit ids and the platform
// set come from the settings "ads.idsJson" and "ads.type".
#pragma once

class GUIManager;

namespace engine {
class Object;
}

namespace app {
// Adds "AdsManager" and "UmpManager" under `services`, and their loaders, the root canvases
// "AdsLoader" and "ConsentLoader" (hidden until used; drawn over the pages, under the adverts). Does nothing when a manager
// survived a scene reload (it keeps its own).
void AddAdvertising(engine::Object& services);
// Makes the page switcher ask for the bottom banner before every page change, when the banner is not
// shown or its last load failed (nothing while no advert manager exists).
void AskForBannerOnPageChange(GUIManager& switcher);
}  // namespace app
