/*
 * Walks through the consent flow in its required order: request an update, load a form, show it,
 * and answer it through AdOverlay. Two helpers turn the callback interface into plain return
 * values by settling the queues before they return. Status and form availability are static, so
 * the steps of a test build on one another, and ResetStandIns() is called where a case needs a
 * fresh start.
 */
#include <optional>
#include <string>

#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/consent.h"
#include "tests/engine/sdk/sdk_test_support.h"

using namespace engine::sdk;

namespace {
// Returns the error, or empty on success. The called flag separates success from a callback that
// did not arrive, since both would leave the result empty.
std::optional<FormError> Update() {
  std::optional<FormError> result;
  bool called = false;
  ConsentRequestParameters p;
  ConsentInformation::Update(p, [&](std::optional<FormError> e) {
    called = true;
    result = e;
  });
  SdkTest::Settle();
  EXPECT_TRUE(called);
  return result;
}

// Returns null when no form could be loaded. When the caller passes error, it is overwritten by
// each callback, so a success clears an older error.
std::shared_ptr<ConsentForm> LoadForm(std::optional<FormError>* error = nullptr) {
  std::shared_ptr<ConsentForm> form;
  ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
    form = f;
    if (error) *error = e;
  });
  SdkTest::Settle();
  return form;
}
}  // namespace

TEST_F(SdkTest, ConsentUpdateOutcomes) {
  Outcome("consent", "notRequired");
  EXPECT_FALSE(Update());
  EXPECT_TRUE(ConsentInformation::IsConsentFormAvailable());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
  // The request used default parameters, and the flag must arrive unchanged.
  EXPECT_FALSE(ConsentInformation::lastParameters().tagForUnderAgeOfConsent);

  ResetStandIns();
  Outcome("consent", "required");
  EXPECT_FALSE(Update());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);

  ResetStandIns();
  Outcome("consent", "error");
  std::optional<FormError> e = Update();
  // Stops the test here if there is no error, since the next line reads through the optional.
  ASSERT_TRUE(e);
  EXPECT_EQ(e->errorCode, kFormNetworkError);
  EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(SdkTest, ConsentFormNeedsASuccessfulUpdateWithAnAvailableForm) {
  std::optional<FormError> e;
  EXPECT_FALSE(LoadForm(&e));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->errorCode, kFormNotUpdated);

  // Set before the update, after which the load fails for a different reason: an update has been
  // made, but it offers no form.
  ConsentInformation::SetFormAvailableForTesting(false);
  Update();
  EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
  EXPECT_FALSE(LoadForm(&e));
  EXPECT_EQ(e->errorCode, kFormUnavailable);
}

TEST_F(SdkTest, ConsentFormAnswersSettleTheStatusAndClosingLeavesItRequired) {
  Outcome("consent", "required");
  Update();
  struct Case {
    ConsentChoice choice;
    ConsentStatus after;
  } cases[] = {{ConsentChoice::Close, ConsentStatus::Required},
               {ConsentChoice::DoNotConsent, ConsentStatus::Obtained},
               {ConsentChoice::Consent, ConsentStatus::Obtained}};
  // The order of the rows matters. Close comes first, while the status is still Required; the
  // later rows make a choice, after which it stays Obtained.
  for (const Case& c : cases) {
    auto form = LoadForm();
    ASSERT_TRUE(form);
    int dismissed = 0;
    form->Show([&](std::optional<FormError> err) {
      EXPECT_FALSE(err);
      ++dismissed;
    });
    EXPECT_TRUE(AdOverlay::consentFormShown());
    // The answer takes the form off the screen at once, while the dismissal callback waits for
    // Settle().
    AdOverlay::AnswerConsent(c.choice);
    EXPECT_FALSE(AdOverlay::consentFormShown());
    Settle();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.after);
  }
  // A made choice survives later updates.
  Update();
  // The configured outcome is still "required", so a status taken afresh from the update would
  // have read Required.
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(SdkTest, ConsentFormShownTwiceReportsAnError) {
  Update();
  auto form = LoadForm();
  form->Show([](std::optional<FormError>) {});
  AdOverlay::AnswerConsent(ConsentChoice::Consent);
  std::optional<FormError> e;
  // One loaded form serves for one showing. Showing it again reports the error through the
  // callback and puts nothing on screen.
  form->Show([&](std::optional<FormError> err) { e = err; });
  Settle();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->errorCode, kFormAlreadyUsed);
  EXPECT_FALSE(AdOverlay::consentFormShown());
}
