#include "engine/sdk/full_screen_ad.h"

#include "engine/sdk/sdk_dispatcher.h"
#include "engine/sdk/sdk_outcomes.h"

namespace engine::sdk {
namespace {

// Loads one full-screen advert of type T with the outcome of the settings at the time of the request.
template <class T, class Make>
void LoadFullScreen(const std::string& unitId, FillOutcome outcome, Make make,
                    std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)> callback) {
  const bool invalid = unitId.empty();
  if (invalid) outcome = FillOutcome::Error;
  SdkDispatcher::Deliver(SdkOutcomes::DelayMs(), [unitId, outcome, invalid, make, cb = std::move(callback)] {
    if (!cb) return;
    switch (outcome) {
      case FillOutcome::Fill: cb(make(unitId), std::nullopt); break;
      case FillOutcome::Error: cb(nullptr, LoadFailure(invalid)); break;
      case FillOutcome::None: cb(nullptr, std::nullopt); break;
    }
  });
}

}  // namespace

void FullScreenAd::Fail(int code, std::string message) {
  AdError error;
  error.code = code;
  error.message = std::move(message);
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  SdkDispatcher::Deliver(0, [weak, error] {
    if (auto self = weak.lock()) self->OnAdFullScreenContentFailed.Invoke(error);
  });
}

void FullScreenAd::ShowAd(std::function<void()> onReward) {
  if (m_destroyed) return Fail(kDestroyed, "The ad has been destroyed.");
  if (m_shown) return Fail(kAlreadyShown, "The ad has already been shown.");
  if (AdOverlay::fullScreenKind() != FullScreenKind::None) {
    return Fail(kAnotherAdShowing, "Another full-screen ad is already showing.");
  }
  m_shown = true;
  auto reward = [onReward = std::move(onReward)] {
    if (onReward) SdkDispatcher::Deliver(0, onReward);
  };
  // The advert on screen is kept alive by the overlay until it is closed, also when the app drops
  // its own reference meanwhile (a new load replacing it), so that its closed event still comes.
  auto closed = [self = shared_from_this()] {
    SdkDispatcher::Deliver(0, [self] { self->OnAdFullScreenContentClosed.Invoke(); });
  };
  const float countdown = m_kind == FullScreenKind::Rewarded ? SdkOutcomes::RewardedSeconds() : 0.0f;
  AdOverlay::BeginFullScreen(m_kind, m_unitId, countdown, std::move(reward), std::move(closed));
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  ++detail::counters().interstitialLoads;
  LoadFullScreen<InterstitialAd>(
      adUnitId, SdkOutcomes::Interstitial(),
      [](const std::string& id) { return std::shared_ptr<InterstitialAd>(new InterstitialAd(id)); }, std::move(callback));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  ++detail::counters().rewardedLoads;
  LoadFullScreen<RewardedAd>(
      adUnitId, SdkOutcomes::Rewarded(),
      [](const std::string& id) { return std::shared_ptr<RewardedAd>(new RewardedAd(id)); }, std::move(callback));
}

void RewardedAd::Show(std::function<void(Reward)> userRewardEarned) {
  ShowAd([cb = std::move(userRewardEarned)] {
    if (cb) cb(Reward{});
  });
}

}  // namespace engine::sdk
