#include "ads/full_screen_ad_controller.h"

#include "engine/scene/ref.h"

void FullScreenAdController::Init(std::string adId) {
  TakeUnitId(std::move(adId));
  Load();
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
  Attach(closed, failed);
  if (m_ad) {
    // After the caller's: a closed advert is followed by loading the next one.
    engine::Ref<FullScreenAdController> self(this);
    m_ad->OnAdFullScreenContentClosed.Add([self] {
      if (FullScreenAdController* c = self.get()) c->Load();
    });
  }
  if (AnsweredWhileHidden(closed)) return;
  if (m_ad && m_ad->CanShowAd()) {
    adLoaded = false;
    m_ad->Show();
    return;
  }
  Load();
  closed();
}
