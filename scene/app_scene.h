// The app's scene data, as code: every object, page, dialog and template, with their bindings.
#pragma once
#include <vector>

#include "engine/render/picture_cache.h"

namespace engine {
class Scene;
}

namespace app {
// Builds the first scene (the one a reload builds again).
void BuildAppScene(engine::Scene& scene);
// The pictures that building the first scene and drawing its first frame ask for: decoded on a
// background thread while the window opens (engine::PictureCache::Prepare), so that the first frame
// waits for none of them.
std::vector<engine::PictureCache::Key> StartPictures();
}  // namespace app
