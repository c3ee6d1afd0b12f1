#include "ads/ads_manager.h"

#include <mutex>

#include "ads/event_broker.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"

namespace {
std::mutex& Padlock() {
  static std::mutex padlock;
  return padlock;
}
}  // namespace

AdsManager* AdsManager::Instance() {
  std::lock_guard<std::mutex> lock(Padlock());
  if (!instance) {
    if (engine::Scene* scene = engine::Scene::Current()) {
      instance = scene->FindObjectOfType<AdsManager>(true);
    }
  }
  return instance.get();
}

void AdsManager::Awake() {
  EventBroker::GetAdBanerHeight.Add(this, &AdsManager::SendBanerViewHeight);
  if (Instance() != this) {
    scene().Destroy(&gameObject());
    return;
  }
  CheckIfAdsHidden();
}

void AdsManager::OnDestroy() {
  EventBroker::GetAdBanerHeight.Remove(this, &AdsManager::SendBanerViewHeight);
  std::lock_guard<std::mutex> lock(Padlock());
  if (instance.get() == this) instance.reset();
}

void AdsManager::CheckIfAdsHidden() {}

bool AdsManager::GetAdsHidden() {
  CheckIfAdsHidden();
  return hideAds;
}

bool AdsManager::AreAdsInVisible() {
  CheckIfAdsHidden();
  if (bannerVisible) return false;
  if (isError) return true;
  return hideAds;
}

float AdsManager::GetBannerAdActualHeight() {
  CheckIfAdsHidden();
  return hideAds ? 0.0f : m_bannerHeight;
}

void AdsManager::RequestBanner() {
  CheckIfAdsHidden();
  if (hideAds || m_bannerRequested) return;
  m_bannerRequested = true;
}

void AdsManager::HideBanner() {
  if (hideAds) return;
  bannerAdHidden = true;
}

void AdsManager::Show() {
  if (!hideAds) bannerAdHidden = false;
}

void AdsManager::LoadFullScreenAd() { CheckIfAdsHidden(); }

void AdsManager::ShowFullScreenAd(std::function<void()> OnAdClosed) {
  CheckIfAdsHidden();
  if (loader) loader->SetActive(true);
  // No advert is ready: the advert counts as closed at once.
  if (loader) loader->SetActive(false);
  if (OnAdClosed) OnAdClosed();
}

float AdsManager::SendBanerViewHeight() { return m_bannerHeight; }

void AdsManager::RaiseAdsStateChanged(bool areAdsActive) {
  OnAdsStateChanged.Invoke(this, AdsStateEventArgs(areAdsActive));
}
