// What the SDK stand-ins answer, read from the settings members under "adsSdk" each time a request
// is made (so tests and demos may change them at any moment):
//   banner, interstitial, rewarded   "fill" (an advert), "error" (a load error) or "none" (no advert:
//                                    the full-screen loads call back with neither; the banner raises
//                                    no event at all)
//   delayMs                          delay of every load, initialisation and consent callback
//   rewardedSeconds                  length of the rewarded advert's countdown (frame time)
//   consent                          "notRequired", "required" or "error" (the update fails as
//                                    with the network down)
// A missing member or an unknown value counts as its default (fill, 300 ms, 5 s, notRequired).
#pragma once
#include <string>

namespace engine::sdk {

enum class FillOutcome { Fill, Error, None };
enum class ConsentOutcome { NotRequired, Required, Error };

struct SdkOutcomes {
  static FillOutcome Banner();
  static FillOutcome Interstitial();
  static FillOutcome Rewarded();
  static int DelayMs();
  static float RewardedSeconds();
  static ConsentOutcome Consent();
};

}  // namespace engine::sdk
