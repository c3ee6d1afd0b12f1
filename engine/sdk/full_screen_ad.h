// The stand-in's full-screen adverts. InterstitialAd and RewardedAd load for a unit id with an (empty)
// request; the load callback runs on the main thread after the configured delay and receives the
// advert, or a load error, or neither ("none"). A loaded advert can be shown once (CanShowAd turns
// false when it is shown). Showing puts it on the overlay until its close control is used, which
// raises OnAdFullScreenContentClosed; showing one that cannot be shown (already shown, destroyed, or
// another full-screen advert on screen) raises OnAdFullScreenContentFailed. A rewarded advert counts
// down and then calls its reward callback. Every event runs on the main thread, handed over by the
// dispatcher. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/event.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/mobile_ads.h"

namespace engine::sdk {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;

  bool CanShowAd() const { return !m_shown && !m_destroyed; }
  void Destroy() { m_destroyed = true; }
  const std::string& adUnitId() const { return m_unitId; }

  Event<> OnAdFullScreenContentClosed;
  Event<const AdError&> OnAdFullScreenContentFailed;

 protected:
  FullScreenAd(FullScreenKind kind, std::string unitId) : m_kind(kind), m_unitId(std::move(unitId)) {}
  // Shows the advert; `onReward` (rewarded only) runs when the reward is earned.
  void ShowAd(std::function<void()> onReward);

 private:
  void Fail(int code, std::string message);

  FullScreenKind m_kind;
  std::string m_unitId;
  bool m_shown = false;
  bool m_destroyed = false;
};

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show() { ShowAd(nullptr); }

 private:
  explicit InterstitialAd(std::string unitId) : FullScreenAd(FullScreenKind::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show(std::function<void(Reward)> userRewardEarned);

 private:
  explicit RewardedAd(std::string unitId) : FullScreenAd(FullScreenKind::Rewarded, std::move(unitId)) {}
};

}  // namespace engine::sdk
