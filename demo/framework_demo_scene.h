// A small scene that shows the screen framework on its own: two pages ("START" and "LESSON"), a
// question dialog over them and a progress bar. START fills its bar each time it is shown and opens
// LESSON; LESSON can open a fresh copy of itself ("Again"), go back, or ask whether to stop (also on
// the back key), which the back key answers with no. Chosen with --demo framework.
#pragma once

namespace engine {
class Scene;
}

namespace app {
void BuildFrameworkDemoScene(engine::Scene& scene);
}  // namespace app
