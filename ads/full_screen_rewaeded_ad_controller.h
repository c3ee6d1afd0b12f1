// FullScreenRewaededAdController: the rewarded advert the child may watch to remove adverts for a day.
// It loads only when asked; a show request with nothing ready loads and waits up to nine one-second
// checks before reporting NoAddToShow, or reports it at once when the load has failed (before the
// request or during the wait). When the person earns the reward it raises the static
// OnRewardGranted(true) and then calls the caller's OnClosed (which runs again when the advert is
// closed).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/full_screen_ad_slot.h"
#include "ads/i_ad_controller.h"
#include "engine/runtime/event.h"
#include "engine/scene/component.h"
#include "engine/sdk/full_screen_ad.h"

class FullScreenRewaededAdController : public engine::ComponentT<FullScreenRewaededAdController>,
                                       public FullScreenAdSlot<FullScreenRewaededAdController, engine::sdk::RewardedAd> {
 public:
  using Callback = IAdController::Callback;
  using FailedCallback = IAdController::FailedCallback;
  static constexpr const char* kKind = "Rewarded";
  static constexpr bool kFailureIsError = false;

  static inline engine::Event<bool> OnRewardGranted;

  // Takes the unit id; nothing loads until asked.
  void Init(std::string adID) { TakeUnitId(std::move(adID)); }
  void Load();
  void Show(Callback OnClosed, FailedCallback OnFailed, Callback NoAddToShow);
  void HandleUserEarnedReward(const engine::sdk::Reward& reward);

  const std::shared_ptr<engine::sdk::RewardedAd>& rewardedAd() const { return m_ad; }

  static constexpr int kWaitChecks = 9;

 private:
  friend class FullScreenAdSlot<FullScreenRewaededAdController, engine::sdk::RewardedAd>;
  engine::Routine WaitForAdLoaded(std::function<void(int32_t)> loaded);
};
