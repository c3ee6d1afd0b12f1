#include "engine/sdk/ad_overlay_host.h"

#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/sdk/ad_overlay.h"

namespace engine::sdk {

void AdOverlayHost::Update() { AdOverlay::Tick(Time::deltaTime()); }

void EnsureOverlayHost() {
  static Ref<AdOverlayHost> host;
  if (host) return;
  Scene* scene = Scene::Current();
  if (!scene) return;
  if (auto* found = scene->FindObjectOfType<AdOverlayHost>(true)) {
    host = found;
    return;
  }
  Object* object = scene->CreateObject(AdOverlayHost::kObjectName);
  scene->DontDestroyOnLoad(object);
  host = object->AddComponent<AdOverlayHost>();
}

}  // namespace engine::sdk
