// The consent flows against the stand-in consent module.
#include "ads/ump_manager.h"
#include "engine/sdk/consent.h"
#include "tests/ads/ads_fixture.h"

using engine::LogCapture;
namespace sdk = engine::sdk;

namespace {
class UmpTest : public AdsTest {
 protected:
  // The loader is assigned after AddComponent and before the first Pump. Tests call Pump next to
  // let the start-up consent update and form load finish.
  UmpManager* MakeUmp() {
    loaderObj = scene.CreateObject("ConsentLoader", nullptr, false);
    UmpManager* u = scene.CreateObject("UmpManager")->AddComponent<UmpManager>();
    u->loader = loaderObj;
    return u;
  }
};
}  // namespace

TEST_F(UmpTest, NotRequiredAtStartLoadsAFormButDoesNotShowIt) {
  UmpManager* u = MakeUmp();
  Pump();
  // Creating the manager is enough to ask for the consent state once; no test code requests it.
  EXPECT_EQ(sdk::detail::counters().consentUpdates, 1);
  EXPECT_FALSE(sdk::ConsentInformation::lastParameters().tagForUnderAgeOfConsent);
  EXPECT_TRUE(u->consentForm());
  EXPECT_FALSE(sdk::AdOverlay::consentFormShown());
}

TEST_F(UmpTest, RequiredAtStartShowsTheFormAndShowsItAgainUntilAChoiceIsMade) {
  Outcome("consent", "required");
  MakeUmp();
  Pump();
  EXPECT_TRUE(sdk::AdOverlay::consentFormShown());
  sdk::AdOverlay::AnswerConsent(sdk::ConsentChoice::Close);  // dismissed, still required
  Pump();
  // Load 1 is from the start-up and load 2 follows the dismissal, because closing the form leaves
  // consent still required.
  EXPECT_EQ(sdk::detail::counters().consentFormLoads, 2);
  EXPECT_TRUE(sdk::AdOverlay::consentFormShown());
  sdk::AdOverlay::AnswerConsent(sdk::ConsentChoice::Consent);
  Pump();
  EXPECT_EQ(sdk::detail::counters().consentFormLoads, 3);  // a fresh form is kept ready
  EXPECT_FALSE(sdk::AdOverlay::consentFormShown());
  EXPECT_EQ(sdk::ConsentInformation::GetConsentStatus(), sdk::ConsentStatus::Obtained);
}

TEST_F(UmpTest, OnDemandWhenNotRequiredShowsTheFormOnceAfterTheLoad) {
  UmpManager* u = MakeUmp();
  Pump();
  u->ShowFormOnDemand();
  EXPECT_TRUE(loaderObj->activeSelf());
  // btnCall marks an open request by the user. It is what makes a loaded form appear although
  // consent is not required, and it is cleared once the form is shown.
  EXPECT_TRUE(u->btnCall());
  Pump();
  EXPECT_FALSE(loaderObj->activeSelf());
  EXPECT_TRUE(sdk::AdOverlay::consentFormShown());
  EXPECT_FALSE(u->btnCall());
  sdk::AdOverlay::AnswerConsent(sdk::ConsentChoice::DoNotConsent);
  Pump();
  EXPECT_FALSE(sdk::AdOverlay::consentFormShown());  // the next load does not show it again
  EXPECT_TRUE(u->consentForm());
}

TEST_F(UmpTest, OnDemandWithTheNetworkDownLogsTheErrorAndHidesTheLoader) {
  UmpManager* u = MakeUmp();
  Pump();
  // Set after the start-up Pump, so that only the on-demand request meets the error.
  Outcome("consent", "error");
  LogCapture log;
  u->ShowFormOnDemand();
  Pump();
  EXPECT_FALSE(loaderObj->activeSelf());
  EXPECT_FALSE(sdk::AdOverlay::consentFormShown());
  ASSERT_FALSE(log.Lines().empty());
  // Other lines may be logged too, so it is enough that one error line mentions the network.
  bool error = false;
  for (const auto& l : log.Lines())
    error |= l.level == engine::LogLevel::Error && l.text.find("network") != std::string::npos;
  EXPECT_TRUE(error);
}

TEST_F(UmpTest, OnDemandWithNoFormAvailableHidesTheLoaderAndKeepsTheRequest) {
  UmpManager* u = MakeUmp();
  Pump();
  sdk::ConsentInformation::SetFormAvailableForTesting(false);
  u->ShowFormOnDemand();
  Pump();
  EXPECT_FALSE(loaderObj->activeSelf());
  EXPECT_FALSE(sdk::AdOverlay::consentFormShown());
  // No form was shown, so the request stays open, unlike in the case where showing the form clears
  // it.
  EXPECT_TRUE(u->btnCall());
}
