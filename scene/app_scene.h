// The app's scene data, as code: every object, page, dialog and template, with their bindings.
#pragma once

namespace engine {
class Scene;
}

namespace app {
// Builds the first scene (the one a reload builds again).
void BuildAppScene(engine::Scene& scene);
}  // namespace app
