#include "ads/full_screen_ad_controller.h"

#include "engine/runtime/log.h"
#include "engine/scene/ref.h"

void FullScreenAdController::Init(std::string adId) {
  adLoaded = false;
  loadingAd = false;
  _adUnitID = std::move(adId);
  Load();
}

void FullScreenAdController::Load() {
  if (hideAds || loadingAd) return;
  isError = false;
  adLoaded = false;
  loadingAd = true;
  engine::Ref<FullScreenAdController> self(this);
  engine::sdk::InterstitialAd::Load(
      _adUnitID, engine::sdk::AdRequest{},
      [self](std::shared_ptr<engine::sdk::InterstitialAd> ad, std::optional<engine::sdk::LoadAdError> error) {
        FullScreenAdController* c = self.get();
        if (!c) return;
        c->loadingAd = false;
        if (error) {
          engine::Debug::Log("Interstitial ad failed to load with error: " + error->GetMessage());
          c->isError = true;
          c->adLoaded = false;
        } else if (ad) {
          engine::Debug::Log("Interstitial ad loaded.");
          c->isError = false;
          c->adLoaded = true;
          c->_interstitialAd = std::move(ad);
        } else {
          engine::Debug::Log("Interstitial ad failed to load.");
          c->isError = true;
          c->adLoaded = false;
        }
      });
}

void FullScreenAdController::Show(Callback OnClosed, FailedCallback OnFailed, Callback) {
  // One outcome per request: whichever of closed or failed comes first is reported, later ones
  // (callbacks left on an advert that is shown much later) do nothing.
  auto reported = std::make_shared<bool>(false);
  auto closed = [reported, OnClosed] {
    if (*reported) return;
    *reported = true;
    if (OnClosed) OnClosed();
  };
  auto failed = [reported, OnFailed](const engine::sdk::AdError& e) {
    if (*reported) return;
    *reported = true;
    if (OnFailed) OnFailed(e);
  };
  if (_interstitialAd) {
    engine::Ref<FullScreenAdController> self(this);
    _interstitialAd->OnAdFullScreenContentClosed.Add(closed);
    _interstitialAd->OnAdFullScreenContentClosed.Add([self] {
      if (FullScreenAdController* c = self.get()) c->Load();
    });
    _interstitialAd->OnAdFullScreenContentFailed.Add(failed);
  }
  if (hideAds) {
    closed();
    return;
  }
  if (_interstitialAd && _interstitialAd->CanShowAd()) {
    adLoaded = false;
    _interstitialAd->Show();
    return;
  }
  Load();
  closed();
}
