// The advertising SDK stand-in: initialisation, request configuration, and the values shared by its
// advert kinds. Like the real thing it answers asynchronously: every callback is delivered by
// SdkDispatcher (a worker thread, after the delay of the "adsSdk" settings) and runs on the main
// thread. Outcomes (fill, error, none) come from SdkOutcomes. Main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

// An advert request; the app sends empty ones.
struct AdRequest {};

// A load or show error; its message is what the app logs.
struct AdError {
  int code = 0;
  std::string message;
  const std::string& GetMessage() const { return message; }
  std::string ToString() const;
};
using LoadAdError = AdError;

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

// Error codes the stand-ins use.
enum AdErrorCode : int {
  kInvalidRequest = 1,  // empty unit id
  kNetworkError = 2,
  kNoFill = 3,
  kAlreadyShown = 4,      // a full-screen advert shown twice
  kAnotherAdShowing = 5,  // a full-screen advert asked for while one is shown
  kDestroyed = 6,         // the advert object was destroyed
};

// The error of a load that fails: an invalid request when the unit id is empty, else a network error.
LoadAdError LoadFailure(bool emptyUnitId);

class MobileAds {
 public:
  // Initialises the SDK; `onComplete` runs on the main thread once initialisation is complete
  // (every call gets its own completion, as with a real SDK).
  static void Initialize(std::function<void()> onComplete);
  static bool initialized();
  static void SetRequestConfiguration(const RequestConfiguration& configuration);
  static const RequestConfiguration& GetRequestConfiguration();
};

// Puts every stand-in (adverts, consent, overlay, dispatcher) back to its first state (tests).
void ResetStandIns();

namespace detail {
// Counters of the stand-ins since the last reset.
struct Counters {
  int initialize = 0;
  int bannerLoads = 0;
  int interstitialLoads = 0;
  int rewardedLoads = 0;
  int consentUpdates = 0;
  int consentFormLoads = 0;
};
Counters& counters();
void ResetMobileAds();
void ResetConsent();
}  // namespace detail

}  // namespace engine::sdk
