/*
 * Keeps the SDK-wide state that the advert kinds share: the initialised flag, the request
 * configuration and the request counters. Initialize completes through SdkDispatcher, while the
 * configuration is stored and read back directly.
 */
#include "engine/sdk/mobile_ads.h"

#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/sdk_dispatcher.h"
#include "engine/sdk/sdk_outcomes.h"

namespace engine::sdk {
namespace {
struct State {
  bool initialized = false;
  RequestConfiguration configuration;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

std::string AdError::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

LoadAdError LoadFailure(bool emptyUnitId) {
  LoadAdError error;
  error.code = emptyUnitId ? kInvalidRequest : kNetworkError;
  error.message = emptyUnitId ? "Invalid request: the ad unit id is empty."
                              : "Network error: the ad request could not be sent.";
  return error;
}

void MobileAds::Initialize(std::function<void()> onComplete) {
  ++detail::counters().initialize;
  SdkDispatcher::Deliver(SdkOutcomes::DelayMs(), [cb = std::move(onComplete)] {
    // Set just before the completion runs, so initialized() stays false during the delay and is
    // already true inside onComplete.
    S().initialized = true;
    if (cb) cb();
  });
}

bool MobileAds::initialized() { return S().initialized; }

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  S().configuration = configuration;
}

const RequestConfiguration& MobileAds::GetRequestConfiguration() { return S().configuration; }


namespace detail {
Counters& counters() {
  static Counters c;
  return c;
}
void ResetMobileAds() { S() = State{}; }
}  // namespace detail

// Resetting the dispatcher voids pending completions; otherwise an earlier Initialize or consent
// update could still write to the state after it was cleared here.
void ResetStandIns() {
  SdkDispatcher::Reset();
  AdOverlay::Reset();
  detail::ResetMobileAds();
  detail::ResetConsent();
  detail::counters() = detail::Counters{};
}

}  // namespace engine::sdk
