// AdOverlayHost: the scene objects of the advertising overlay, a root canvas drawn above the app
// ("AdsSdkOverlay", sorting order 32000, survives scene reloads). Each frame it runs the rewarded
// countdown on frame time and shows AdOverlay's state. Its parts and controls, by path, for the
// automation driver:
//   AdsSdkOverlay/Banner                         the bottom strip (Banner/Label, Banner/Unit)
//   AdsSdkOverlay/Interstitial                   full-screen advert (Title, Unit)
//   AdsSdkOverlay/Interstitial/Close             its close control
//   AdsSdkOverlay/Rewarded                       rewarded advert (Title, Unit, Countdown)
//   AdsSdkOverlay/Rewarded/Close                 its close control (closing early gives no reward)
//   AdsSdkOverlay/ConsentForm/Panel              the consent form (Title, Body)
//   AdsSdkOverlay/ConsentForm/Panel/Consent      consent
//   AdsSdkOverlay/ConsentForm/Panel/DoNotConsent do not consent
//   AdsSdkOverlay/ConsentForm/Panel/Close        leave the form without a choice
// Made on first use in the current scene.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Text;
}

namespace engine::sdk {

class AdOverlayHost : public ComponentT<AdOverlayHost> {
 public:
  static constexpr const char* kObjectName = "AdsSdkOverlay";
  static constexpr int kSortingOrder = 32000;

  // Builds the overlay's objects under its own object.
  void Build();
  // Shows the present state of AdOverlay (also called each frame).
  void Sync();

  void VisitRefs(RefVisitor& v) override {
    v(m_banner);
    v(m_interstitial);
    v(m_rewarded);
    v(m_consent);
    v(m_bannerUnit);
    v(m_interstitialUnit);
    v(m_rewardedUnit);
    v(m_countdown);
  }

 protected:
  void Update() override;

 private:
  Ref<Object> m_banner, m_interstitial, m_rewarded, m_consent;
  Ref<Text> m_bannerUnit, m_interstitialUnit, m_rewardedUnit, m_countdown;
};

// Makes sure the current scene has the overlay's object (nothing without a scene).
void EnsureOverlayHost();

}  // namespace engine::sdk
