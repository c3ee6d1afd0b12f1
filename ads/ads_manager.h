// AdsManager: the single advert manager of the scene. It keeps the adaptive banner at the bottom of
// the screen and drives the two full-screen controllers on its own object (the interstitial shown when
// an activity is left, the rewarded advert that hides adverts for a day). A reward stores its moment
// in the preference "adsHideTime"; every check compares it with the present local time, so adverts
// stay hidden for exactly 24 hours of wall-clock time, also across restarts. It provides the banner
// height to EventBroker, raises OnAdsStateChanged when the banner loads, fails or is hidden by a
// reward, and shows or hides the main menu's remove-adverts button. A second manager destroys its own
// object. SDK callbacks arrive on the main thread (the SDK hands them over). Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/ads_ids.h"
#include "ads/ads_state_event_args.h"
#include "ads/date_save.h"
#include "engine/runtime/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_instance.h"
#include "engine/sdk/banner_view.h"

class FullScreenAdController;
class FullScreenRewaededAdController;

class AdsManager : public engine::ComponentT<AdsManager> {
 public:
  static constexpr const char* kHideTimeKey = "adsHideTime";

  // Raised on the main thread when the banner loads, fails or is hidden by a reward.
  engine::Event<AdsManager*, const AdsStateEventArgs&> OnAdsStateChanged;

  // Scene settings.
  AdsType type = AdsType::Android;
  engine::Ref<engine::Object> loader;  // covers the screen while a full-screen advert is shown
  std::string idsJson;
  // The main menu; anything implementing DeleteAdsButtonSwitch is told to show or hide its button.
  engine::Ref<engine::Component> mainMenu;

  // State.
  bool isInitialized = false;
  bool isError = false;  // the banner failed to load
  LocalDateTime adRewardedDate;
  bool hideAds = false;  // adverts are hidden now
  bool bannerVisible = false;
  bool bannerAdHidden = false;  // hidden for a page by HideBanner and not shown again
  std::shared_ptr<engine::sdk::BannerView> _bannerView;
  AdsIds ids;
  engine::Ref<FullScreenRewaededAdController> rewardedAd;
  engine::Ref<FullScreenAdController> fullScreenAd;
  std::string _adUnitId;

  AdsManager() = default;
  // A copy takes the scene settings only; it makes its own banner and reads its own state.
  AdsManager(const AdsManager& o)
      : engine::ComponentT<AdsManager>(o), type(o.type), loader(o.loader), idsJson(o.idsJson), mainMenu(o.mainMenu) {}

  void VisitRefs(engine::RefVisitor& v) override {
    v(loader);
    v(mainMenu);
    v(rewardedAd);
    v(fullScreenAd);
  }

  // The scene's manager, found among the scene's objects (inactive ones included) on first use and kept
  // (engine::SceneInstance).
  static AdsManager* Instance();

  bool BannerVisible() const { return bannerVisible; }
  // Takes the main menu of a scene just built (after a reload, the new one) and shows or hides its
  // remove-adverts button by the present state at once.
  void SetMainMenu(engine::Component* menu);
  bool GetAdsHidden();
  bool AreAdsInVisible();
  float GetBannerAdActualHeight();

  void Init();
  // Recomputes hideAds from the reward time, hands it to the controllers and the main menu.
  void CheckIfAdsHidden();
  // The reward: hides every advert for a day from now.
  void HideAds(bool value);

  void InitBannerAd();
  // Returns at once; the bottom banner is made at most once per manager and not while adverts are hidden.
  void RequestBanner();
  // Hides the banner while a page that must not show it is shown; nothing while adverts are hidden.
  void HideBanner();
  // Shows a banner hidden by HideBanner again.
  void Show();
  void DestroyBanner();
  void DestroyBanerOnClick();
  // The provider registered with EventBroker: the banner's height in pixels, 0 without a banner.
  float SendBanerViewHeight();

  // Returns at once; prepares the next full-screen advert.
  void LoadFullScreenAd();
  // Shows the loader and a full-screen advert; `OnAdClosed` runs exactly once: when the advert is
  // closed, or at once when it failed, was not ready or adverts are hidden.
  void ShowFullScreenAd(std::function<void()> OnAdClosed);
  void LoadRewardedAd();
  void ShowRewardedAd(std::function<void()> adClosed, std::function<void()> adFailed, std::function<void()> noAdToShow);

  // Raises OnAdsStateChanged.
  void RaiseAdsStateChanged(bool areAdsActive);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed(const engine::sdk::LoadAdError& error);
  void SetLoader(bool active);

  static inline engine::SceneInstance<AdsManager> instance;
};
