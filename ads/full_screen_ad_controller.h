// FullScreenAdController: the interstitial advert shown when the child leaves a lesson or a test. It
// keeps at most one loaded advert and never holds the caller up: with nothing ready (or adverts
// hidden) the caller's OnClosed runs at once. A closed advert is followed by loading the next one.
// Each Show reports its outcome once: OnClosed or OnFailed, never both and never a second time, even
// when the callbacks it left on an advert fire later.
#pragma once
#include <memory>
#include <string>

#include "ads/full_screen_ad_slot.h"
#include "ads/i_ad_controller.h"
#include "engine/scene/component.h"
#include "engine/sdk/full_screen_ad.h"

class FullScreenAdController : public engine::ComponentT<FullScreenAdController>,
                               public FullScreenAdSlot<FullScreenAdController, engine::sdk::InterstitialAd>,
                               public IAdController {
 public:
  static constexpr const char* kKind = "Interstitial";
  static constexpr bool kFailureIsError = true;

  // Takes the unit id and loads the first advert.
  void Init(std::string adId);
  void Load() override { LoadAd(); }
  void Show(Callback OnClosed, FailedCallback OnFailed, Callback NoAddsToShow) override;
  void SetHideState(bool state) override { FullScreenAdSlot::SetHideState(state); }

  const std::shared_ptr<engine::sdk::InterstitialAd>& interstitialAd() const { return m_ad; }

 private:
  friend class FullScreenAdSlot<FullScreenAdController, engine::sdk::InterstitialAd>;
};
