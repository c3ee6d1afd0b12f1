// The interstitial and rewarded controllers against the stand-in SDK, on their own object.
#include "tests/ads/ads_fixture.h"

using engine::LogCapture;
namespace sdk = engine::sdk;

namespace {
// Both controllers are components of one object. SetUp stops short of Init, so a test can choose
// the outcome or the delay before the first load starts.
class ControllersTest : public AdsTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, because the objects below are added to its scene.
    AdsTest::SetUp();
    engine::Object* obj = scene.CreateObject("Ads");
    inter = obj->AddComponent<FullScreenAdController>();
    rewarded = obj->AddComponent<FullScreenRewaededAdController>();
  }
  // Shows through the interstitial and records the outcome.
  void ShowInter(std::vector<std::string>& out, const std::string& tag) {
    // The callbacks keep a reference to `out` and may run in a later Pump, so the vector must
    // outlive the request; the tag is copied. Each callback writes a different word, so the vector
    // shows which one ran, how often and in what order.
    inter->Show([&out, tag] { out.push_back(tag + " closed"); },
                [&out, tag](const sdk::AdError& e) { out.push_back(tag + " failed " + e.GetMessage()); },
                [&out, tag] { out.push_back(tag + " none"); });
  }
};
}  // namespace

TEST_F(ControllersTest, InterstitialLoadOutcomesSetTheFlagsAndLogLines) {
  struct Case {
    const char* outcome;
    const char* line;
    bool loaded, error;
  } cases[] = {
      {"fill", "Interstitial ad loaded.", true, false},
      {"error", "Interstitial ad failed to load with error: Network error: the ad request could not be sent.", false,
       true},
      {"none", "Interstitial ad failed to load.", false, true},
  };
  // The cases run on one controller, so their order matters: "fill" leaves adLoaded true and the
  // "error" case then checks that a failed load takes it back to false. The LogCapture is made
  // anew for each case, so a count of 1 covers that case alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    Outcome("interstitial", c.outcome);
    LogCapture log;
    inter->Init("unit");
    // Init starts the interstitial load itself. The answer is delivered only in Pump, so the
    // loading flag can be seen between the two.
    EXPECT_TRUE(inter->loadingAd);
    Pump();
    EXPECT_EQ(log.Count(c.line), 1u);
    EXPECT_EQ(inter->adLoaded, c.loaded);
    EXPECT_EQ(inter->isError, c.error);
    EXPECT_FALSE(inter->loadingAd);
  }
}

TEST_F(ControllersTest, InterstitialAskedForWhileLoadingClosesAtOnceWithoutASecondLoad) {
  // An answer 600000 ms (ten minutes) away keeps the load pending for the whole test.
  engine::Settings::Set("adsSdk.delayMs", 600000);
  inter->Init("unit");
  std::vector<std::string> out;
  ShowInter(out, "a");
  EXPECT_EQ(out, std::vector<std::string>{"a closed"});
  // The one load is the one from Init; Show must leave it running and not start another.
  EXPECT_EQ(sdk::detail::counters().interstitialLoads, 1);
  EXPECT_TRUE(inter->loadingAd);
}

TEST_F(ControllersTest, InterstitialNotReadyAfterAFailedLoadClosesAtOnceAndLoadsAgain) {
  Outcome("interstitial", "error");
  inter->Init("unit");
  Pump();
  std::vector<std::string> out;
  ShowInter(out, "a");
  // The caller gets "closed" although nothing was on the screen, not "failed" or "none", and gets
  // it before Show returns, as there is no Pump in between.
  EXPECT_EQ(out, std::vector<std::string>{"a closed"});
  // Load 1 is the failed one from Init, load 2 is started by Show for the next request.
  EXPECT_EQ(sdk::detail::counters().interstitialLoads, 2);
}

TEST_F(ControllersTest, ShownInterstitialReportsWhenClosedAndLoadsTheNext) {
  inter->Init("unit");
  Pump();
  std::vector<std::string> out;
  ShowInter(out, "a");
  // Nothing is reported while the advert is on the screen; the callback waits for the close.
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(sdk::AdOverlay::fullScreenKind(), sdk::FullScreenKind::Interstitial);
  sdk::AdOverlay::CloseFullScreen();
  Pump();
  EXPECT_EQ(out, std::vector<std::string>{"a closed"});
  // Load 1 came from Init and load 2 from the close. The Pump above also delivered the second
  // answer, so the next advert is ready.
  EXPECT_EQ(sdk::detail::counters().interstitialLoads, 2);
  EXPECT_TRUE(inter->adLoaded);
}

TEST_F(ControllersTest, InterstitialReplacedByANewLoadWhileOnScreenStillReportsItsClose) {
  inter->Init("unit");
  Pump();
  std::vector<std::string> out;
  ShowInter(out, "a");
  inter->Load();  // e.g. LoadFullScreenAd while the advert is shown
  Pump();
  EXPECT_TRUE(inter->adLoaded);
  // The advert closed here is the first one, which the controller has already replaced with the
  // newly loaded one. Its close must still reach the callback given to Show, or the caller would
  // wait for ever.
  sdk::AdOverlay::CloseFullScreen();
  Pump();
  EXPECT_EQ(out, std::vector<std::string>{"a closed"});
}

TEST_F(ControllersTest, InterstitialRequestsWhileHiddenCloseAtOnceAndNeverAgain) {
  inter->Init("unit");
  Pump();
  inter->SetHideState(true);
  std::vector<std::string> out;
  ShowInter(out, "a");
  ShowInter(out, "b");
  // No Pump ran since the requests, so both callbacks were called inside Show.
  EXPECT_EQ(out, (std::vector<std::string>{"a closed", "b closed"}));
  EXPECT_EQ(sdk::AdOverlay::fullScreenKind(), sdk::FullScreenKind::None);
  // Active again: the advert loaded before is shown; closing it reports only the new request, as a
  // page change must happen once per request.
  inter->SetHideState(false);
  ShowInter(out, "c");
  sdk::AdOverlay::CloseFullScreen();
  Pump();
  EXPECT_EQ(out, (std::vector<std::string>{"a closed", "b closed", "c closed"}));
  // Hidden adverts load nothing.
  inter->SetHideState(true);
  // The count is taken just before the call and compared with itself, because closing the advert
  // above has already started a load of its own.
  const int loads = sdk::detail::counters().interstitialLoads;
  inter->Load();
  EXPECT_EQ(sdk::detail::counters().interstitialLoads, loads);
}

TEST_F(ControllersTest, InterstitialThatFailsToShowReportsTheErrorOnce) {
  inter->Init("unit");
  Pump();
  // Another full-screen advert is on the screen.
  sdk::AdOverlay::BeginFullScreen(sdk::FullScreenKind::Interstitial, "other", 0, nullptr, nullptr);
  std::vector<std::string> out;
  ShowInter(out, "a");
  // The Pump gives a second report, such as a "closed" after the failure, the chance to arrive;
  // the vector must still hold one entry.
  Pump();
  EXPECT_EQ(out, std::vector<std::string>{"a failed Another full-screen ad is already showing."});
}

TEST_F(ControllersTest, RewardedInitDoesNotLoadAndLoadLogsItsLines) {
  LogCapture log;
  rewarded->Init("unit");
  // Unlike the interstitial, the rewarded controller only loads when Load or Show asks for it.
  EXPECT_EQ(sdk::detail::counters().rewardedLoads, 0);
  // "fill" comes last, so the end state also shows that two failed loads do not keep a later one
  // from succeeding.
  for (const char* outcome : {"error", "none", "fill"}) {
    Outcome("rewarded", outcome);
    rewarded->Load();
    Pump();
    EXPECT_FALSE(rewarded->isError);  // a failed rewarded load does not set it
  }
  // The start line is logged for each Load whatever its outcome: three outcomes, three lines. The
  // result lines come once each.
  EXPECT_EQ(log.Count("ADS Load SRewarded Start"), 3u);
  EXPECT_EQ(log.Count("Rewarded ad failed to load with error: Network error: the ad request could not be sent."), 1u);
  EXPECT_EQ(log.Count("Rewarded ad failed to load."), 1u);
  EXPECT_EQ(log.Count("Rewarded ad loaded."), 1u);
  EXPECT_TRUE(rewarded->adLoaded);
}

namespace {
// Records the outcomes of rewarded requests in the order they arrive. The callbacks hold `this`,
// so the object must stay in place and alive for as long as a request may still report.
struct Outcomes {
  std::vector<std::string> events;
  void Show(FullScreenRewaededAdController* c) {
    c->Show([this] { events.push_back("closed"); },
            [this](const engine::sdk::AdError& e) { events.push_back("failed " + e.GetMessage()); },
            [this] { events.push_back("none"); });
  }
};
}  // namespace

TEST_F(ControllersTest, RewardedWatchedToTheEndRaisesTheRewardBeforeTheFirstClosed) {
  // The countdown lasts 2 seconds, so the 2.1 seconds below pass its end by a little.
  engine::Settings::Set("adsSdk.rewardedSeconds", 2);
  rewarded->Init("unit");
  rewarded->Load();
  Pump();
  Outcomes o;
  // The reward goes into the same vector as the outcomes, which makes its order relative to
  // "closed" testable.
  FullScreenRewaededAdController::OnRewardGranted.Add(
      [&](bool v) { o.events.push_back(v ? "reward true" : "reward false"); });
  LogCapture log;
  o.Show(rewarded);
  EXPECT_EQ(sdk::AdOverlay::fullScreenKind(), sdk::FullScreenKind::Rewarded);
  Seconds(2.1);
  Pump();
  // The first "closed" comes at the end of the countdown, before the advert is taken off the
  // screen.
  EXPECT_EQ(o.events, (std::vector<std::string>{"reward true", "closed"}));
  EXPECT_EQ(log.Count("Przekazuję nagrodę!"), 1u);
  EXPECT_FALSE(rewarded->adLoaded);
  sdk::AdOverlay::CloseFullScreen();
  Pump();
  // Taking the advert off the screen calls the closed callback a second time, so code that uses it
  // after a full watch must bear two calls.
  EXPECT_EQ(o.events, (std::vector<std::string>{"reward true", "closed", "closed"}));
}

TEST_F(ControllersTest, RewardedNotReadyIsShownWhenItLoadsWithinTheWait) {
  rewarded->Init("unit");
  Outcomes o;
  o.Show(rewarded);  // nothing loaded: starts the load and the one-second checks
  EXPECT_EQ(sdk::detail::counters().rewardedLoads, 1);
  Pump();
  EXPECT_TRUE(rewarded->adLoaded);
  // The advert is loaded but not yet shown: the load's answer does not show it, the next
  // one-second check does.
  EXPECT_EQ(sdk::AdOverlay::fullScreenKind(), sdk::FullScreenKind::None);
  Seconds(1.0);
  EXPECT_EQ(sdk::AdOverlay::fullScreenKind(), sdk::FullScreenKind::Rewarded);
  EXPECT_TRUE(o.events.empty());
  Seconds(10);
  // Neither the ended wait nor the advert on the screen starts another load in the ten seconds.
  EXPECT_EQ(sdk::detail::counters().rewardedLoads, 1);
}

TEST_F(ControllersTest, RewardedSlowToLoadReportsNoAdOnceAfterNineChecks) {
  engine::Settings::Set("adsSdk.delayMs", 600000);  // the load's answer never comes in the test
  rewarded->Init("unit");
  Outcomes o;
  o.Show(rewarded);
  // The checks are one second apart: 8.9 seconds lie after the eighth, and the 0.2 seconds below
  // carry the time to 9.1, past the ninth, which gives up.
  Seconds(8.9);
  EXPECT_TRUE(o.events.empty());
  Seconds(0.2);
  EXPECT_EQ(o.events, std::vector<std::string>{"none"});
  Seconds(5);
  EXPECT_EQ(o.events, std::vector<std::string>{"none"});
}

// A load that ends without an advert (an error, or no advert and no error) ends the wait at once:
// whether it failed before the request or during the wait.
TEST_F(ControllersTest, RewardedWhoseLoadFailedReportsNoAdAtOnce) {
  for (const char* outcome : {"error", "none"}) {
    SCOPED_TRACE(outcome);
    Outcome("rewarded", outcome);
    rewarded->Init("unit");
    // The controller and its counter are shared by both outcomes, so loads are counted from here
    // and not from zero.
    const int loads = sdk::detail::counters().rewardedLoads;
    Outcomes during;
    during.Show(rewarded);  // starts the load, which fails in a moment
    EXPECT_TRUE(during.events.empty());
    Pump();
    // One frame after the failed answer is enough for the waiting request to report.
    Frame();
    EXPECT_EQ(during.events, std::vector<std::string>{"none"});

    rewarded->Load();
    Pump();
    Outcomes before;
    before.Show(rewarded);
    // The failure was known before this request, so "none" is reported inside Show, without a
    // Pump.
    EXPECT_EQ(before.events, std::vector<std::string>{"none"});
    // The three loads are the first Show, the explicit Load and the second Show.
    EXPECT_EQ(sdk::detail::counters().rewardedLoads, loads + 3) << "the request loads again for the next try";
    Pump();
    Seconds(10);
    // One report from each request: ten seconds exceed the nine checks, so a wait left running
    // would have added another.
    EXPECT_EQ(during.events.size() + before.events.size(), 2u);
  }
}

TEST_F(ControllersTest, RewardedWhileHiddenOnlyCloses) {
  rewarded->Init("unit");
  rewarded->Load();
  Pump();
  rewarded->SetHideState(true);
  Outcomes o;
  o.Show(rewarded);
  // Ten seconds exceed the nine-check wait, so a wait started in spite of the hiding would show up
  // as "none". The loaded advert must not be shown either.
  Seconds(10);
  Pump();
  EXPECT_EQ(o.events, std::vector<std::string>{"closed"});
  EXPECT_EQ(sdk::AdOverlay::fullScreenKind(), sdk::FullScreenKind::None);
}
