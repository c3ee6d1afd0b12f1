// The consent module stand-in. ConsentInformation::Update refreshes the consent information (the
// outcome comes from the "adsSdk.consent" setting: not required, required, or an error as with the
// network down); after a successful update a form is available and the status is known. A
// ConsentForm loads after the update and is shown on the overlay once; the person's answer (consent
// or not) settles the status as obtained, closing the form without an answer leaves it as it was.
// Every callback runs on the main thread, handed over by the dispatcher. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::sdk {

struct FormError {
  int errorCode = 0;
  std::string message;
  const std::string& Message() const { return message; }
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

enum FormErrorCode : int {
  kFormNetworkError = 1,
  kFormNotUpdated = 2,  // a form asked for before a successful update
  kFormUnavailable = 3,
  kFormAlreadyUsed = 4,  // a form object shown twice
  kFormAnotherShowing = 5,
};

class ConsentInformation {
 public:
  static void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<FormError>)> onUpdated);
  static bool IsConsentFormAvailable();
  static ConsentStatus GetConsentStatus();
  // The parameters of the last update (tests).
  static ConsentRequestParameters lastParameters();
  // Makes the next successful updates report no available form (tests of that path).
  static void SetFormAvailableForTesting(bool available);
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
  static void Load(LoadCallback callback);
  // Shows the form; `onDismissed` runs once the person has left it (no error), or with the error
  // when the form cannot be shown.
  void Show(std::function<void(std::optional<FormError>)> onDismissed);

 private:
  ConsentForm() = default;
  bool m_used = false;
};

}  // namespace engine::sdk
