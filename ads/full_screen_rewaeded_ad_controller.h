// FullScreenRewaededAdController: the rewarded advert the child may watch to remove adverts for a day.
// It loads only when asked; a show request with nothing ready loads and waits up to nine one-second
// checks before reporting NoAddToShow. When the person earns the reward it raises the static
// OnRewardGranted(true) and then calls the caller's OnClosed (which runs again when the advert is
// closed).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/i_ad_controller.h"
#include "engine/runtime/event.h"
#include "engine/scene/component.h"
#include "engine/sdk/full_screen_ad.h"

class FullScreenRewaededAdController : public engine::ComponentT<FullScreenRewaededAdController> {
 public:
  using Callback = IAdController::Callback;
  using FailedCallback = IAdController::FailedCallback;

  static inline engine::Event<bool> OnRewardGranted;

  bool hideAds = false;
  bool isError = false;
  bool adLoaded = false;
  bool loadingAd = false;

  FullScreenRewaededAdController() = default;
  // A copy starts without an advert of its own.
  FullScreenRewaededAdController(const FullScreenRewaededAdController& o)
      : engine::ComponentT<FullScreenRewaededAdController>(o), hideAds(o.hideAds), adUnitId(o.adUnitId) {}

  void Init(std::string adID);
  void Load();
  void Show(Callback OnClosed, FailedCallback OnFailed, Callback NoAddToShow);
  void SetHideState(bool state) { hideAds = state; }
  void HandleUserEarnedReward(const engine::sdk::Reward& reward);

  const std::shared_ptr<engine::sdk::RewardedAd>& rewardedAd() const { return _rewardedAd; }

  static constexpr int kWaitChecks = 9;

 private:
  engine::Routine WaitForAdLoaded(std::function<void(int32_t)> loaded);

  std::shared_ptr<engine::sdk::RewardedAd> _rewardedAd;
  std::string adUnitId;
};
