/*
 * Simulates a consent flow around one process-wide state: an update settles whether consent is
 * needed, a form can then be loaded, and the answer to it may mark the status as obtained.
 * Requests return at once and report through SdkDispatcher. Load looks at the state only when its
 * callback is due, so an Update still pending when Load is called counts if it is delivered first.
 * Show hands AdOverlay a function that takes the answer and then queues the dismissal.
 */
#include "engine/sdk/consent.h"

#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_dispatcher.h"
#include "engine/sdk/sdk_outcomes.h"

namespace engine::sdk {
namespace {
struct State {
  ConsentStatus status = ConsentStatus::Unknown;
  bool updated = false;
  bool formAvailable = false;
  // Copied into formAvailable by each successful update, so a change shows only after the next
  // one.
  bool availableForTesting = true;
  ConsentRequestParameters lastParameters;
};
State& S() {
  static State s;
  return s;
}

void DeliverError(std::function<void(std::optional<FormError>)> cb, int code, std::string message, int delayMs) {
  FormError e;
  e.errorCode = code;
  e.message = std::move(message);
  SdkDispatcher::Deliver(delayMs, [cb = std::move(cb), e] {
    if (cb) cb(e);
  });
}
}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onUpdated) {
  ++detail::counters().consentUpdates;
  S().lastParameters = parameters;
  // Fixed at the time of the request; a settings change during the delay does not alter this
  // update.
  const ConsentOutcome outcome = SdkOutcomes::Consent();
  // A failed update leaves updated, formAvailable and status alone, so an earlier success still
  // counts.
  if (outcome == ConsentOutcome::Error) {
    DeliverError(std::move(onUpdated), kFormNetworkError,
                 "Error making request: the consent information could not be updated (network error).",
                 SdkOutcomes::DelayMs());
    return;
  }
  SdkDispatcher::Deliver(SdkOutcomes::DelayMs(), [outcome, cb = std::move(onUpdated)] {
    State& s = S();
    s.updated = true;
    s.formAvailable = s.availableForTesting;
    // A choice already made stays made.
    if (s.status != ConsentStatus::Obtained) {
      s.status = outcome == ConsentOutcome::Required ? ConsentStatus::Required : ConsentStatus::NotRequired;
    }
    if (cb) cb(std::nullopt);
  });
}

bool ConsentInformation::IsConsentFormAvailable() { return S().updated && S().formAvailable; }
ConsentStatus ConsentInformation::GetConsentStatus() { return S().status; }
ConsentRequestParameters ConsentInformation::lastParameters() { return S().lastParameters; }
void ConsentInformation::SetFormAvailableForTesting(bool available) { S().availableForTesting = available; }

void ConsentForm::Load(LoadCallback callback) {
  ++detail::counters().consentFormLoads;
  SdkDispatcher::Deliver(SdkOutcomes::DelayMs(), [cb = std::move(callback)] {
    if (!cb) return;
    FormError e;
    if (!S().updated) {
      e.errorCode = kFormNotUpdated;
      e.message = "The consent information has not been updated.";
      cb(nullptr, e);
    } else if (!S().formAvailable) {
      e.errorCode = kFormUnavailable;
      e.message = "No consent form is available.";
      cb(nullptr, e);
    } else {
      cb(std::shared_ptr<ConsentForm>(new ConsentForm()), std::nullopt);
    }
  });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> onDismissed) {
  if (m_used)
    return DeliverError(std::move(onDismissed), kFormAlreadyUsed, "The consent form has already been shown.", 0);
  // Copied rather than moved, because the refusal path below still needs onDismissed.
  auto answer = [cb = onDismissed](ConsentChoice choice) {
    // Set before the dismissal is queued, so onDismissed already reads the new status.
    if (choice != ConsentChoice::Close) S().status = ConsentStatus::Obtained;
    SdkDispatcher::Deliver(0, [cb] {
      if (cb) cb(std::nullopt);
    });
  };
  if (!AdOverlay::BeginConsentForm(std::move(answer))) {
    return DeliverError(std::move(onDismissed), kFormAnotherShowing, "Another consent form is already showing.", 0);
  }
  // Set only once the overlay accepts the form, so one refused with kFormAnotherShowing can be
  // shown later.
  m_used = true;
}

namespace detail {
void ResetConsent() { S() = State{}; }
}  // namespace detail

}  // namespace engine::sdk
