/*
 * Decides from one stored moment whether adverts are hidden, and passes the answer to the two
 * full-screen controllers and the menu button. Awake finds the controllers, Init restores the
 * moment and starts the SDK, and the banner is requested from an SDK callback. A reward travels
 * from the rewarded controller through OnRewardGranted to HideAds, which stores the new moment. As
 * the day runs out without any event, GetAdsHidden and the full-screen requests call
 * CheckIfAdsHidden first instead of relying on the last hideAds. Lambdas that need the manager
 * later hold a Ref, since it may be gone by then.
 */
#include "ads/ads_manager.h"

#include <charconv>

#include "ads/delete_ads_button_switch.h"
#include "ads/event_broker.h"
#include "ads/full_screen_ad_controller.h"
#include "ads/full_screen_rewaeded_ad_controller.h"
#include "engine/platform/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/sdk/mobile_ads.h"

namespace {

// A float as the log shows it: whole numbers without a fraction, others in their shortest form.
std::string FloatText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

AdsManager* AdsManager::Instance() { return instance.Find(); }

void AdsManager::Awake() {
  EventBroker::GetAdBanerHeight.Add(this, &AdsManager::SendBanerViewHeight);
  // A duplicate returns before Init, so it makes no banner and does not subscribe to rewards.
  if (Instance() != this) {
    scene().Destroy(&gameObject());
    return;
  }
  ids = AdsIds::FromJson(idsJson);
  // The controllers must be found before Init, which gives them the hide state and their unit ids;
  // an empty reference is skipped there.
  fullScreenAd = GetComponent<FullScreenAdController>();
  rewardedAd = GetComponent<FullScreenRewaededAdController>();
  Init();
  LoadRewardedAd();
}

void AdsManager::OnDestroy() {
  EventBroker::GetAdBanerHeight.Remove(this, &AdsManager::SendBanerViewHeight);
  FullScreenRewaededAdController::OnRewardGranted.Remove(this, &AdsManager::HideAds);
  instance.Forget(this);
}

void AdsManager::Init() {
  if (isInitialized) return;
  isInitialized = true;

  const std::string stored = engine::PlayerPrefs::GetString(kHideTimeKey, "{}");
  std::optional<DateSave> date;
  if (stored != "{}") date = DateSave::FromJson(stored);
  // Both tests are needed: FromJson accepts a month of 13, while LocalDateTime::From requires a
  // valid date. The fallback steps back 86400 seconds, one whole day, so the check that follows
  // measures 1.0 day, which is not below its limit.
  if (date && date->IsValid()) {
    adRewardedDate = LocalDateTime::From(*date);
  } else {
    // No reward stored, or one that is not a date: adverts count as active.
    adRewardedDate = AdsClock::Now().AddSeconds(-86400);
  }
  // Must come before the controllers' Init: the interstitial controller starts loading there, and
  // only a hide state set by now stops that load during a rewarded day.
  CheckIfAdsHidden();

  std::string interstitialId, rewardedId;
  if (const AdIds* set = ids.ForType(type)) {
    interstitialId = set->interstitialId;
    rewardedId = set->rewaredId;
  }

  engine::sdk::MobileAds::Initialize([] { engine::Debug::Log("MobilAds Initialized"); });
  engine::Debug::Log("Init Baner");
  InitBannerAd();

  if (rewardedAd) rewardedAd->Init(rewardedId);
  if (fullScreenAd) fullScreenAd->Init(interstitialId);
  // The isInitialized guard keeps this to one subscription per manager, so one reward runs HideAds
  // once.
  FullScreenRewaededAdController::OnRewardGranted.Add(this, &AdsManager::HideAds);
}

void AdsManager::CheckIfAdsHidden() {
  engine::Debug::Log("Check if Ads Hidden");
  // With a reward at 18:00:00, the next day's 17:59:59 gives 86399 / 86400, just under 1, and
  // adverts stay hidden; at 18:00:00 the result is exactly 1.0 and they are active again.
  hideAds = AdsClock::Now().DaysSince(adRewardedDate) < 1.0;
  if (fullScreenAd) fullScreenAd->SetHideState(hideAds);
  if (rewardedAd) rewardedAd->SetHideState(hideAds);
  // The reference is to a plain component, so the cast finds out whether it has the button
  // interface; no menu, or one without it, is passed over.
  if (auto* menu = dynamic_cast<DeleteAdsButtonSwitch*>(mainMenu.get())) menu->SwitchOnOffDeleteAdsBtn(!hideAds);
}

void AdsManager::HideAds(bool) {
  hideAds = true;
  bannerVisible = false;
  if (_bannerView) {
    _bannerView->Hide();
    _bannerView->Destroy();
  }
  // A further reward restarts the day from now; it does not add to the time left.
  adRewardedDate = AdsClock::Now();
  if (fullScreenAd) fullScreenAd->SetHideState(hideAds);
  if (rewardedAd) rewardedAd->SetHideState(hideAds);
  engine::PlayerPrefs::SetString(kHideTimeKey, adRewardedDate.ToDateSave().ToJson());
  RaiseAdsStateChanged(false);
}

void AdsManager::SetMainMenu(engine::Component* menu) {
  mainMenu = menu;
  // Before Init the stored reward has not been read, so a check would work from the default date
  // in year 1 and show the button. The menu is only kept then, and Init's own check reaches it.
  if (isInitialized) CheckIfAdsHidden();
}

bool AdsManager::GetAdsHidden() {
  CheckIfAdsHidden();
  return hideAds;
}

bool AdsManager::AreAdsInVisible() {
  CheckIfAdsHidden();
  // This flag wins over the other two. HideBanner turns it true and HideAds turns it false; Show
  // leaves it as it is.
  if (bannerVisible) return false;
  if (isError) return true;
  return hideAds;
}

float AdsManager::GetBannerAdActualHeight() {
  CheckIfAdsHidden();
  // While adverts are hidden the answer is 0 without asking the banner object, which HideAds
  // leaves in _bannerView.
  return hideAds ? 0.0f : SendBanerViewHeight();
}

void AdsManager::InitBannerAd() {
  engine::Debug::Log("BANNER ADS INIT!");
  if (const AdIds* set = ids.ForType(type)) _adUnitId = set->bannerId;
  engine::sdk::RequestConfiguration configuration;
  configuration.testDeviceIds = {"SIMULATOR", _adUnitId};
  engine::sdk::MobileAds::SetRequestConfiguration(configuration);
  engine::Ref<AdsManager> self(this);
  engine::sdk::MobileAds::Initialize([self] {
    if (AdsManager* m = self.get()) m->RequestBanner();
  });
}

void AdsManager::RequestBanner() {
  CheckIfAdsHidden();
  // The hide state is taken afresh because this runs from a callback, some time after Init. An
  // existing banner ends the request, which keeps it to one per manager.
  if (hideAds || _bannerView) return;
  _bannerView = engine::sdk::BannerView::Create(_adUnitId, engine::sdk::AdSize::AnchoredAdaptiveFullWidth(),
                                                engine::sdk::AdPosition::Bottom);
  // The handlers go on before LoadAd so that neither outcome can be missed.
  _bannerView->OnBannerAdLoaded.Add(this, &AdsManager::OnBannerAdLoaded);
  _bannerView->OnBannerAdLoadFailed.Add(this, &AdsManager::OnBannerAdLoadFailed);
  _bannerView->LoadAd(engine::sdk::AdRequest{});
}

void AdsManager::OnBannerAdLoaded() {
  engine::Debug::Log("Banner view loaded an ad with response : " + _bannerView->GetResponseInfo());
  engine::Debug::Log("Ad Height: " + FloatText(_bannerView->GetHeightInPixels()) +
                     ", width: " + FloatText(_bannerView->GetWidthInPixels()));
  RaiseAdsStateChanged(true);
}

void AdsManager::OnBannerAdLoadFailed(const engine::sdk::LoadAdError& error) {
  isError = true;
  engine::Debug::LogError("Banner view failed to load an ad with error : " + error.ToString());
  RaiseAdsStateChanged(false);
}

void AdsManager::HideBanner() {
  // During a rewarded day neither flag changes, so AreAdsInVisible goes on answering from hideAds.
  if (hideAds) return;
  bannerAdHidden = true;
  if (_bannerView) {
    // The flag the page switcher and the main menu read turns true here, as the menu's button
    // placement has always expected.
    bannerVisible = true;
    _bannerView->Hide();
  }
}

void AdsManager::Show() {
  if (_bannerView && !hideAds) {
    _bannerView->Show();
    bannerAdHidden = false;
  }
}

void AdsManager::DestroyBanner() {
  if (!_bannerView) return;
  _bannerView->Hide();
  _bannerView->Destroy();
}

void AdsManager::DestroyBanerOnClick() {
  if (_bannerView) _bannerView->Hide();
}

float AdsManager::SendBanerViewHeight() { return _bannerView ? _bannerView->GetHeightInPixels() : 0.0f; }

void AdsManager::SetLoader(bool active) {
  if (loader) loader->SetActive(active);
}

void AdsManager::LoadFullScreenAd() {
  CheckIfAdsHidden();
  if (fullScreenAd) fullScreenAd->Load();
}

void AdsManager::ShowFullScreenAd(std::function<void()> OnAdClosed) {
  CheckIfAdsHidden();
  SetLoader(true);
  engine::Ref<AdsManager> self(this);
  auto closed = [self, OnAdClosed] {
    // The loader goes off before the caller's callback, which may then show it again for its own
    // work. The callback runs even if the manager has been destroyed, so the caller is not left
    // waiting.
    if (AdsManager* m = self.get()) m->SetLoader(false);
    if (OnAdClosed) OnAdClosed();
  };
  auto failed = [self, OnAdClosed](const engine::sdk::AdError& error) {
    engine::Debug::Log("Add error: " + error.GetMessage());
    if (AdsManager* m = self.get()) m->SetLoader(false);
    // A failure ends in the same callback as a close, so the caller has a single way to continue.
    if (OnAdClosed) OnAdClosed();
  };
  if (!fullScreenAd) {
    closed();  // no controller on this object: nothing can be shown
    return;
  }
  // No third callback is needed: with nothing ready, the interstitial controller calls `closed`
  // itself.
  fullScreenAd->Show(closed, failed, nullptr);
}

void AdsManager::LoadRewardedAd() {
  CheckIfAdsHidden();
  if (rewardedAd) rewardedAd->Load();
}

void AdsManager::ShowRewardedAd(std::function<void()> adClosed, std::function<void()> adFailed,
                                std::function<void()> noAdToShow) {
  CheckIfAdsHidden();
  SetLoader(true);
  engine::Ref<AdsManager> self(this);
  auto closed = [self, adClosed] {
    if (AdsManager* m = self.get()) m->SetLoader(false);
    if (adClosed) adClosed();
  };
  auto failed = [self, adFailed](const engine::sdk::AdError& error) {
    if (AdsManager* m = self.get()) m->SetLoader(false);
    engine::Debug::Log(error.GetMessage());
    if (adFailed) adFailed();
  };
  // Unlike the interstitial, a missing rewarded advert has its own answer, so the caller can tell
  // it from a closed one. The controller may wait for a load before giving it, and the loader
  // stays on meanwhile.
  auto none = [self, noAdToShow] {
    if (AdsManager* m = self.get()) m->SetLoader(false);
    engine::Debug::Log("No ready Ad");
    if (noAdToShow) noAdToShow();
  };
  if (!rewardedAd) {
    none();
    return;
  }
  rewardedAd->Show(closed, failed, none);
}

void AdsManager::Update() {
  // Keyboard debug keys: B shows the banner view, K hides it; no flag changes.
  if (engine::Input::GetKeyDown(engine::KeyCode::B) && _bannerView) _bannerView->Show();
  if (engine::Input::GetKeyDown(engine::KeyCode::K) && _bannerView) _bannerView->Hide();
}

void AdsManager::RaiseAdsStateChanged(bool areAdsActive) {
  OnAdsStateChanged.Invoke(this, AdsStateEventArgs(areAdsActive));
}
