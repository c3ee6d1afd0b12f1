/*
 * Keeps one process-wide State with the banner reports, the single full-screen advert and the
 * consent form, and draws nothing itself. Banner views report in, the Begin functions open an
 * advert or the form, and the matching close or answer call ends it. Openings and banner reports
 * go through Touch, which also sees to it that an AdOverlayHost exists; that host calls Tick each
 * frame and reads the state back through the getters. Main thread only, as nothing here locks.
 */
#include "engine/sdk/ad_overlay.h"

#include "engine/runtime/log.h"
#include "engine/sdk/ad_overlay_host.h"

#include <map>
#include <utility>

namespace engine::sdk {
namespace {

struct BannerState {
  bool visible = false;
  float height = 0;
  std::string unitId;
};

struct State {
  std::map<uint64_t, BannerState> banners;
  FullScreenKind kind = FullScreenKind::None;
  std::string unitId;
  float secondsLeft = 0;
  bool rewardEarned = false;
  std::function<void()> onReward;
  std::function<void()> onClosed;
  bool consentShown = false;
  std::function<void(ConsentChoice)> onConsent;
  bool changed = true;
  bool backTaken = false;  // a back press went down while something was shown
};

State& S() {
  static State s;
  return s;
}

void Touch() {
  S().changed = true;
  EnsureOverlayHost();
}

// The map walks in ascending id and BannerView numbers its views upwards, so the reverse walk
// meets the newest first: with 1 and 3 visible and 2 hidden it gives 3, and 1 once 3 hides.
const BannerState* VisibleBanner() {
  // The newest visible banner view is the one on top.
  for (auto it = S().banners.rbegin(); it != S().banners.rend(); ++it) {
    if (it->second.visible) return &it->second;
  }
  return nullptr;
}

}  // namespace

void AdOverlay::SetBanner(uint64_t bannerId, bool visible, float heightPx, const std::string& unitId) {
  BannerState& b = S().banners[bannerId];
  b.visible = visible;
  b.height = heightPx;
  b.unitId = unitId;
  Touch();
}

void AdOverlay::RemoveBanner(uint64_t bannerId) {
  // BannerView calls this from both Destroy and its destructor, so an id already erased is normal
  // and marks no change.
  if (S().banners.erase(bannerId)) S().changed = true;
}

bool AdOverlay::bannerShown() { return VisibleBanner() != nullptr; }
float AdOverlay::bannerHeight() {
  const BannerState* b = VisibleBanner();
  return b ? b->height : 0.0f;
}
std::string AdOverlay::bannerUnitId() {
  const BannerState* b = VisibleBanner();
  return b ? b->unitId : std::string();
}

bool AdOverlay::BeginFullScreen(FullScreenKind kind, const std::string& unitId, float countdownSeconds,
                                std::function<void()> onReward, std::function<void()> onClosed) {
  State& s = S();
  if (s.kind != FullScreenKind::None || kind == FullScreenKind::None) return false;
  s.kind = kind;
  s.unitId = unitId;
  s.secondsLeft = kind == FullScreenKind::Rewarded ? countdownSeconds : 0.0f;
  s.rewardEarned = false;
  s.onReward = std::move(onReward);
  s.onClosed = std::move(onClosed);
  Debug::Log(kind == FullScreenKind::Rewarded ? "Ad overlay: rewarded ad shown (" + unitId + ")"
                                              : "Ad overlay: interstitial ad shown (" + unitId + ")");
  // Comes after the fields are set, because a host built here reads them at once.
  Touch();
  // A countdown of zero earns the reward at once.
  if (kind == FullScreenKind::Rewarded && countdownSeconds <= 0) Tick(0);
  return true;
}

FullScreenKind AdOverlay::fullScreenKind() { return S().kind; }
std::string AdOverlay::fullScreenUnitId() { return S().unitId; }
float AdOverlay::secondsLeft() { return S().secondsLeft; }
bool AdOverlay::rewardEarned() { return S().rewardEarned; }

void AdOverlay::CloseFullScreen() {
  State& s = S();
  if (s.kind == FullScreenKind::None) return;
  // Moved to a local and the state cleared before the call, so that the callback can begin the
  // next advert; BeginFullScreen refuses while kind is set.
  std::function<void()> closed = std::move(s.onClosed);
  s.kind = FullScreenKind::None;
  s.unitId.clear();
  s.secondsLeft = 0;
  s.rewardEarned = false;
  s.onReward = nullptr;
  s.onClosed = nullptr;
  s.changed = true;
  if (closed) closed();
}

bool AdOverlay::BeginConsentForm(std::function<void(ConsentChoice)> onAnswer) {
  State& s = S();
  if (s.consentShown) return false;
  s.consentShown = true;
  s.onConsent = std::move(onAnswer);
  Debug::Log("Ad overlay: consent form shown");
  Touch();
  return true;
}

bool AdOverlay::consentFormShown() { return S().consentShown; }

void AdOverlay::AnswerConsent(ConsentChoice choice) {
  State& s = S();
  if (!s.consentShown) return;
  // Same order as in CloseFullScreen: the callback may open the form again.
  std::function<void(ConsentChoice)> answer = std::move(s.onConsent);
  s.consentShown = false;
  s.onConsent = nullptr;
  s.changed = true;
  if (answer) answer(choice);
}

bool AdOverlay::HandleKey(KeyCode key, bool down) {
  if (key != KeyCode::Escape) return false;
  State& s = S();
  const bool shown = s.consentShown || s.kind != FullScreenKind::None;
  if (down) {
    // Keeps press and release on the same side: a release whose press went to the app is passed
    // on, even if an advert opened in between.
    s.backTaken = shown;
    return shown;
  }
  if (!s.backTaken) return false;
  s.backTaken = false;
  if (s.consentShown) {
    AnswerConsent(ConsentChoice::Close);
  } else {
    CloseFullScreen();
  }
  return true;
}

void AdOverlay::Tick(float dt) {
  State& s = S();
  if (s.kind != FullScreenKind::Rewarded || s.rewardEarned) return;
  // Rounds up to whole seconds: from 4.05 to 3.95 this goes from 5 to 4 and marks a change, from
  // 4.5 to 4.4 it stays 5.
  const int before = static_cast<int>(s.secondsLeft + 0.999f);
  s.secondsLeft -= dt;
  if (s.secondsLeft <= 0) {
    s.secondsLeft = 0;
    s.rewardEarned = true;
    s.changed = true;
    std::function<void()> reward = std::move(s.onReward);
    s.onReward = nullptr;
    if (reward) reward();
  } else if (static_cast<int>(s.secondsLeft + 0.999f) != before) {
    s.changed = true;  // the whole seconds shown on the countdown changed
  }
}

bool AdOverlay::TakeChanged() { return std::exchange(S().changed, false); }

// A fresh State starts out changed, so the next TakeChanged returns true.
void AdOverlay::Reset() { S() = State{}; }

}  // namespace engine::sdk
