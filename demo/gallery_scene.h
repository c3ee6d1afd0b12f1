// The gallery: one screen that shows every element of the player's UI toolkit, for the screenshot test
// and for reviewing the look (`timestables --demo gallery`).
#pragma once

namespace engine {
class Scene;
}

namespace app {
void BuildGalleryScene(engine::Scene& scene);
}  // namespace app
