// FullScreenAdController: the interstitial advert shown when the child leaves a lesson or a test. It
// keeps at most one loaded advert and never holds the caller up: with nothing ready (or adverts
// hidden) the caller's OnClosed runs at once. A closed advert is followed by loading the next one.
// Each Show reports its outcome once: OnClosed or OnFailed, never both and never a second time, even
// when the callbacks it left on an advert fire later.
#pragma once
#include <memory>
#include <string>

#include "ads/i_ad_controller.h"
#include "engine/scene/component.h"
#include "engine/sdk/full_screen_ad.h"

class FullScreenAdController : public engine::ComponentT<FullScreenAdController>, public IAdController {
 public:
  bool hideAds = false;
  bool isError = false;
  bool adLoaded = false;
  bool loadingAd = false;

  FullScreenAdController() = default;
  // A copy starts without an advert of its own.
  FullScreenAdController(const FullScreenAdController& o)
      : engine::ComponentT<FullScreenAdController>(o), IAdController(), hideAds(o.hideAds), _adUnitID(o._adUnitID) {}

  void Init(std::string adId);
  void Load() override;
  void Show(Callback OnClosed, FailedCallback OnFailed, Callback NoAddsToShow) override;
  void SetHideState(bool state) override { hideAds = state; }

  const std::shared_ptr<engine::sdk::InterstitialAd>& interstitialAd() const { return _interstitialAd; }

 private:
  std::shared_ptr<engine::sdk::InterstitialAd> _interstitialAd;
  std::string _adUnitID;
};
