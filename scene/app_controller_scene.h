// The application controller's part of the app's scene.
#pragma once

namespace engine {
class Object;
}

namespace app {
// Adds the single App object under `services`. Its creation step loads the profiles, so it comes after
// the translation service, whose language a new profile takes.
void AddAppController(engine::Object& services);
}  // namespace app
