// AdOverlay: what the advertising and consent stand-ins put in front of the person, as state: the
// bottom banner strip, the one full-screen advert being shown (interstitial, or rewarded with its
// countdown and reward), and the consent form. The player draws it above the scene and its controls
// call CloseFullScreen / AnswerConsent; tests may call them directly. The rewarded countdown runs on
// frame time (Tick, called once per frame by the overlay's scene object), so headless runs are exact.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/input.h"

namespace engine::sdk {

enum class FullScreenKind { None, Interstitial, Rewarded };
// The person's answer on the consent form. Both choices settle consent; Close leaves it as it was.
enum class ConsentChoice { Consent, DoNotConsent, Close };

class AdOverlay {
 public:
  // --- banner strip: each banner view reports itself; the strip shows while any view is visible ---
  static void SetBanner(uint64_t bannerId, bool visible, float heightPx, const std::string& unitId);
  static void RemoveBanner(uint64_t bannerId);
  static bool bannerShown();
  static float bannerHeight();  // of the visible banner, 0 when none
  static std::string bannerUnitId();

  // --- full-screen advert ---
  // Starts showing one; false while another is shown. `onReward` runs once when a rewarded
  // advert's countdown has run out; `onClosed` runs when the close control is used.
  static bool BeginFullScreen(FullScreenKind kind, const std::string& unitId, float countdownSeconds,
                              std::function<void()> onReward, std::function<void()> onClosed);
  static FullScreenKind fullScreenKind();
  static std::string fullScreenUnitId();
  static float secondsLeft();  // rewarded countdown, 0 once run out
  static bool rewardEarned();  // the rewarded countdown has run out
  static void CloseFullScreen();

  // --- consent form ---
  static bool BeginConsentForm(std::function<void(ConsentChoice)> onAnswer);
  static bool consentFormShown();
  static void AnswerConsent(ConsentChoice choice);

  // The phone's back key while a full-screen advert or the consent form is shown goes to it, not to
  // the app: its release closes the form (no choice) or the advert (as its close control). Returns
  // whether the key was taken. Installed as the input's key interceptor with the overlay.
  static bool HandleKey(KeyCode key, bool down);

  // Advances the rewarded countdown by `dt` seconds.
  static void Tick(float dt);
  // Something changed since the last call (the drawn overlay rebuilds then).
  static bool TakeChanged();
  // Forgets everything shown, without calling any callback (tests, stand-in reset).
  static void Reset();
};

}  // namespace engine::sdk
