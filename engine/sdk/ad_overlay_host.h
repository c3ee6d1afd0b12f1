// AdOverlayHost: the scene object of the advertising overlay ("AdsSdkOverlay", a root that survives
// scene reloads). It runs the rewarded countdown on frame time; the player draws the overlay above
// the scene from AdOverlay's state. Made on first use in the current scene.
#pragma once
#include "engine/scene/component.h"

namespace engine::sdk {

class AdOverlayHost : public ComponentT<AdOverlayHost> {
 public:
  static constexpr const char* kObjectName = "AdsSdkOverlay";

 protected:
  void Update() override;
};

// Makes sure the current scene has the overlay's object (nothing without a scene).
void EnsureOverlayHost();

}  // namespace engine::sdk
