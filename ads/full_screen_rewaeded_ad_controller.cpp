#include "ads/full_screen_rewaeded_ad_controller.h"

#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"
#include "engine/scene/ref.h"

void FullScreenRewaededAdController::Load() {
  engine::Debug::Log("ADS Load SRewarded Start");
  LoadAd();
}

void FullScreenRewaededAdController::Show(Callback OnClosed, FailedCallback OnFailed, Callback NoAddToShow) {
  engine::Debug::Log("ADS Show");
  Attach(OnClosed, OnFailed);
  if (AnsweredWhileHidden(OnClosed)) return;
  if (m_ad && m_ad->CanShowAd()) {
    engine::Ref<FullScreenRewaededAdController> self(this);
    m_ad->Show([self, OnClosed](engine::sdk::Reward reward) {
      if (FullScreenRewaededAdController* c = self.get()) c->HandleUserEarnedReward(reward);
      if (OnClosed) OnClosed();
    });
    return;
  }
  // A load that has already failed will not bring an advert: the caller hears so at once (and the
  // new load below may have one ready for the next attempt).
  const bool failed = m_loadFailed;
  Load();
  if (failed || !isActiveAndEnabled()) {
    // Or the wait could never run: report at once instead of leaving the caller behind its loader.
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
  engine::Ref<FullScreenRewaededAdController> self(this);
  for (int checks = 1;; ++checks) {
    // A second per check, cut short when the load fails meanwhile.
    const double until = engine::Time::timeAsDouble() + 1.0;
    auto due = [self, until] {
      FullScreenRewaededAdController* c = self.get();
      return !c || c->m_loadFailed || engine::Time::timeAsDouble() >= until;
    };
    co_await engine::WaitUntil{due};
    if (adLoaded) {
      loaded(1);
      co_return;
    }
    if (m_loadFailed || checks == kWaitChecks) {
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
