#include "scene/app_controller_scene.h"

#include "core/app.h"
#include "engine/scene/scene.h"

namespace app {

void AddAppController(engine::Object& services) {
  engine::Object* o = services.scene().CreateObject("App", &services);
  o->AddComponent<App>();
}

}  // namespace app
