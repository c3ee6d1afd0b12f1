#include "ads/full_screen_rewaeded_ad_controller.h"

#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"
#include "engine/scene/ref.h"

void FullScreenRewaededAdController::Init(std::string adID) {
  adLoaded = false;
  loadingAd = false;
  adUnitId = std::move(adID);
}

void FullScreenRewaededAdController::Load() {
  engine::Debug::Log("ADS Load SRewarded Start");
  if (hideAds || loadingAd) return;
  isError = false;
  adLoaded = false;
  loadingAd = true;
  engine::Ref<FullScreenRewaededAdController> self(this);
  engine::sdk::RewardedAd::Load(
      adUnitId, engine::sdk::AdRequest{},
      [self](std::shared_ptr<engine::sdk::RewardedAd> ad, std::optional<engine::sdk::LoadAdError> error) {
        FullScreenRewaededAdController* c = self.get();
        if (!c) return;
        if (error) {
          engine::Debug::Log("Rewarded ad failed to load with error: " + error->GetMessage());
        } else if (ad) {
          engine::Debug::Log("Rewarded ad loaded.");
          c->_rewardedAd = std::move(ad);
          c->adLoaded = true;
        } else {
          engine::Debug::Log("Rewarded ad failed to load.");
        }
        c->loadingAd = false;
      });
}

void FullScreenRewaededAdController::Show(Callback OnClosed, FailedCallback OnFailed, Callback NoAddToShow) {
  engine::Debug::Log("ADS Show");
  if (_rewardedAd) {
    if (OnClosed) _rewardedAd->OnAdFullScreenContentClosed.Add(OnClosed);
    if (OnFailed) _rewardedAd->OnAdFullScreenContentFailed.Add(OnFailed);
  }
  if (hideAds) {
    if (OnClosed) OnClosed();
    return;
  }
  if (_rewardedAd && _rewardedAd->CanShowAd()) {
    engine::Ref<FullScreenRewaededAdController> self(this);
    _rewardedAd->Show([self, OnClosed](engine::sdk::Reward reward) {
      if (FullScreenRewaededAdController* c = self.get()) c->HandleUserEarnedReward(reward);
      if (OnClosed) OnClosed();
    });
    return;
  }
  Load();
  if (!isActiveAndEnabled()) {
    // The wait could never run: report at once instead of leaving the caller behind its loader.
    if (NoAddToShow) NoAddToShow();
    return;
  }
  engine::Ref<FullScreenRewaededAdController> self(this);
  StartCoroutine(WaitForAdLoaded([self, OnClosed, OnFailed, NoAddToShow](int32_t result) {
    FullScreenRewaededAdController* c = self.get();
    if (result == 1) {
      if (c) c->Show(OnClosed, OnFailed, NoAddToShow);
    } else if (NoAddToShow) {
      NoAddToShow();
    }
  }));
}

engine::Routine FullScreenRewaededAdController::WaitForAdLoaded(std::function<void(int32_t)> loaded) {
  for (int checks = 1;; ++checks) {
    co_await engine::WaitForSeconds{1.0};
    if (adLoaded) {
      loaded(1);
      co_return;
    }
    if (checks == kWaitChecks) {
      loaded(-1);
      co_return;
    }
  }
}

void FullScreenRewaededAdController::HandleUserEarnedReward(const engine::sdk::Reward&) {
  engine::Debug::Log("Przekazuję nagrodę!");
  adLoaded = false;
  OnRewardGranted.Invoke(true);
}
