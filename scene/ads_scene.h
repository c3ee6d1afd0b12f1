// The advertising part of the app's scene: the advert manager's object (the manager and its two
// full-screen controllers), the consent manager, and the loaders they show. Unit ids and the platform
// set come from the settings "ads.idsJson" and "ads.type".
#pragma once

namespace engine {
class Object;
}

namespace app {
// Adds "AdsManager" and "UmpManager" under `services`, and their loaders, the root canvases
// "AdsLoader" and "ConsentLoader" (hidden until used; drawn over the pages, under the adverts). Does nothing when a manager
// survived a scene reload (it keeps its own).
void AddAdvertising(engine::Object& services);
}  // namespace app
