/*
 * Creates the "History" object under the services root and puts the HistoryService component on
 * it.
 */
#include "scene/history_scene.h"

#include "engine/scene/scene.h"
#include "history/history_service.h"

namespace app {

void AddAnswerHistory(engine::Object& services) {
  engine::Object* o = services.scene().CreateObject("History", &services);
  o->AddComponent<HistoryService>();
}

}  // namespace app
