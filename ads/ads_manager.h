// AdsManager: the single advert manager of the scene, behind the operations that pages and layouts
// call: the bottom banner (request, hide for a page, show again), full-screen adverts (prepare, show
// with a callback that always runs exactly once), the banner height for EventBroker and the state
// event the main menu follows. This is the manager's public surface; without an advertising back end
// behind it no banner is made and every full-screen advert counts as not ready, so its callback runs
// at once. A second manager destroys its own object.
#pragma once
#include <functional>

#include "ads/ads_state_event_args.h"
#include "engine/runtime/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class AdsManager : public engine::ComponentT<AdsManager> {
 public:
  // Raised on the main thread when the banner loads, fails or is hidden by a reward.
  engine::Event<AdsManager*, const AdsStateEventArgs&> OnAdsStateChanged;

  // Scene settings.
  engine::Ref<engine::Object> loader;  // covers the screen while a full-screen advert is shown

  // State read by the page switcher and the main menu.
  bool isError = false;        // the banner failed to load
  bool hideAds = false;        // adverts are hidden now
  bool bannerVisible = false;
  bool bannerAdHidden = false;  // hidden for a page by HideBanner and not shown again

  AdsManager() = default;
  AdsManager(const AdsManager&) = default;

  // The scene's manager, found among the scene's objects (inactive ones included) on first use and kept.
  static AdsManager* Instance();

  bool BannerVisible() const { return bannerVisible; }
  bool GetAdsHidden();
  bool AreAdsInVisible();
  float GetBannerAdActualHeight();

  // Returns at once; the bottom banner is made at most once per manager and not while adverts are hidden.
  void RequestBanner();
  // Hides the banner while a page that must not show it is shown; nothing while adverts are hidden.
  void HideBanner();
  // Shows a banner hidden by HideBanner again.
  void Show();
  // Returns at once; prepares the next full-screen advert.
  void LoadFullScreenAd();
  // Shows the loader and a full-screen advert; `OnAdClosed` runs exactly once: when the advert is
  // closed, or at once when it failed, was not ready or adverts are hidden.
  void ShowFullScreenAd(std::function<void()> OnAdClosed);

  // Re-evaluates whether adverts are hidden now.
  void CheckIfAdsHidden();
  // The provider registered with EventBroker: the banner's height in pixels, 0 without a banner.
  float SendBanerViewHeight();

  // Raises OnAdsStateChanged (for the back end that reports banner loads and failures).
  void RaiseAdsStateChanged(bool areAdsActive);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<AdsManager> instance;
  bool m_bannerRequested = false;
  float m_bannerHeight = 0.0f;
};
