/*
 * Puts App and LinkFailureNotice on one object under the services root, so that they share its
 * lifetime.
 */
#include "scene/app_controller_scene.h"

#include "ui/settings/link_failure_notice.h"

#include "core/app.h"
#include "engine/scene/scene.h"

namespace app {

void AddAppController(engine::Object& services) {
  engine::Object* o = services.scene().CreateObject("App", &services);
  o->AddComponent<App>();
  o->AddComponent<LinkFailureNotice>();
}

}  // namespace app
