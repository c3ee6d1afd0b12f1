/*
 * Checks how banner, interstitial and rewarded adverts load, show, fail and close, and how their
 * callbacks travel. A callback waits on a worker for the configured delay, moves to the
 * main-thread queue and runs when that queue is drained; Settle() carries it through both stages.
 * A test usually picks an outcome through the settings, starts a load, settles, and then reads its
 * own event counters and the static AdOverlay state that tells what is on screen. Lambdas capture
 * locals by reference, so a test has to settle before those locals go out of scope.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/banner_view.h"
#include "engine/sdk/full_screen_ad.h"
#include "tests/engine/sdk/sdk_test_support.h"

using namespace engine::sdk;

namespace {
std::shared_ptr<BannerView> MakeBanner(const std::string& unit = "banner-unit") {
  return BannerView::Create(unit, AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Bottom);
}
}  // namespace

TEST_F(SdkTest, CallbacksWaitOnTheWorkerForTheirDelayAndRunOnlyWhenTheMainThreadDrains) {
  // 600000 ms is ten minutes, so the callback is certain to be still on the worker when the two
  // counts are read.
  engine::Settings::Set("adsSdk.delayMs", 600000);
  bool done = false;
  MobileAds::Initialize([&] { done = true; });
  EXPECT_EQ(SdkDispatcher::Waiting(), 1u);
  EXPECT_EQ(engine::MainThread::Pending(), 0u);
  // A reset drops it: no callback of an earlier test reaches a later one.
  ResetStandIns();
  EXPECT_EQ(SdkDispatcher::Waiting(), 0u);

  engine::Settings::Set("adsSdk.delayMs", 0);
  MobileAds::Initialize([&] { done = true; });
  // With no delay, waiting for the worker is enough to move the callback into the main-thread
  // queue, but it does not run there until Drain, which returns the number it ran.
  SdkDispatcher::WaitIdle();
  EXPECT_FALSE(done);  // handed over, not yet run
  EXPECT_EQ(engine::MainThread::Drain(), 1u);
  EXPECT_TRUE(done);
  EXPECT_TRUE(MobileAds::initialized());
}

TEST_F(SdkTest, ResetVoidsCallbacksAlreadyHandedToTheMainThread) {
  bool done = false;
  MobileAds::Initialize([&] { done = true; });
  SdkDispatcher::WaitIdle();
  // The callback has already left the worker here, so clearing the worker's queue would not be
  // enough; the reset must also make the handed-over callback do nothing.
  ResetStandIns();
  engine::MainThread::Drain();
  EXPECT_FALSE(done);
}

TEST_F(SdkTest, AdaptiveBannerSizeFollowsTheScreenWidth) {
  AdSize size = AdSize::AnchoredAdaptiveFullWidth();
  // 1080 / 2.625 is 411.43, cut to 411.
  EXPECT_EQ(size.width, 411);  // 1080 px at 2.625 px per unit
  EXPECT_EQ(size.height, 64);
  auto banner = MakeBanner();
  // 64 units times 2.625 is 168 pixels. The width is 411 times 2.625, or 1078.875, rounded to
  // 1079, so it does not come back to the full 1080.
  EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 168.0f);
  EXPECT_FLOAT_EQ(banner->GetWidthInPixels(), 1079.0f);
  AdSize::SetScreen(2000, 1.0f);  // a wide screen: capped height
  EXPECT_EQ(AdSize::AnchoredAdaptiveFullWidth().height, 90);
  // The screen is static state, so the values assumed above are put back for the tests that
  // follow.
  AdSize::SetScreen(1080, 2.625f);
}

TEST_F(SdkTest, BannerOutcomes) {
  struct Case {
    const char* outcome;
    const char* unit;
    int loaded, failed;
    bool shown;
    std::string message;
  } cases[] = {
      {"fill", "banner-unit", 1, 0, true, ""},
      {"error", "banner-unit", 0, 1, false, "Network error: the ad request could not be sent."},
      {"none", "banner-unit", 0, 0, false, ""},
      {"fill", "", 0, 1, false, "Invalid request: the ad unit id is empty."},
  };
  // In the "none" row neither event fires, and in the last row the empty unit id fails the request
  // although the outcome is "fill".
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outcome) + " '" + c.unit + "'");
    // Has to come before Outcome and the new banner, so that callbacks of the previous row cannot
    // reach this one.
    ResetStandIns();
    Outcome("banner", c.outcome);
    auto banner = MakeBanner(c.unit);
    int loaded = 0, failed = 0;
    std::string message;
    banner->OnBannerAdLoaded.Add([&] { ++loaded; });
    banner->OnBannerAdLoadFailed.Add([&](const LoadAdError& e) {
      ++failed;
      message = e.GetMessage();
    });
    banner->LoadAd(AdRequest{});
    Settle();
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(AdOverlay::bannerShown(), c.shown);
    // Response info is present just when the advert was filled, which in this table is also when
    // the strip is shown.
    EXPECT_EQ(banner->GetResponseInfo().empty(), !c.shown);
  }
}

TEST_F(SdkTest, BannerHiddenBeforeItLoadsStaysHiddenAndShowHideSwitchTheStrip) {
  auto banner = MakeBanner();
  // Hiding before the load is remembered: the advert still loads, but the strip stays off until
  // Show is called.
  banner->Hide();
  banner->LoadAd(AdRequest{});
  Settle();
  EXPECT_TRUE(banner->isLoaded());
  EXPECT_FALSE(AdOverlay::bannerShown());
  banner->Show();
  EXPECT_TRUE(AdOverlay::bannerShown());
  EXPECT_FLOAT_EQ(AdOverlay::bannerHeight(), 168.0f);
  banner->Hide();
  EXPECT_FALSE(AdOverlay::bannerShown());
}

TEST_F(SdkTest, DestroyedBannerIgnoresEverythingIncludingALoadInFlight) {
  auto banner = MakeBanner();
  int events = 0;
  banner->OnBannerAdLoaded.Add([&] { ++events; });
  banner->LoadAd(AdRequest{});
  // The load has been requested but not delivered, so its event must be dropped. Afterwards Show
  // and LoadAd have no effect and both sizes read 0.
  banner->Destroy();
  Settle();
  EXPECT_EQ(events, 0);
  banner->Show();
  banner->LoadAd(AdRequest{});
  Settle();
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(AdOverlay::bannerShown());
  EXPECT_EQ(banner->GetHeightInPixels(), 0.0f);
  EXPECT_EQ(banner->GetWidthInPixels(), 0.0f);
}

TEST_F(SdkTest, BannerDroppedWhileItsLoadIsInFlightIsNoFault) {
  auto banner = MakeBanner();
  banner->LoadAd(AdRequest{});
  // Gives up the test's only reference while the callback is pending, so that callback must cope
  // with a banner that no longer exists.
  banner.reset();
  Settle();
  EXPECT_FALSE(AdOverlay::bannerShown());
}

TEST_F(SdkTest, FullScreenLoadOutcomes) {
  struct Case {
    const char* outcome;
    const char* unit;
    bool ad;
    std::optional<std::string> error;
  } cases[] = {
      {"fill", "unit", true, std::nullopt},
      {"error", "unit", false, "Network error: the ad request could not be sent."},
      {"none", "unit", false, std::nullopt},
      {"fill", "", false, "Invalid request: the ad unit id is empty."},
  };
  // The callback runs once in all four rows, with an advert, an error or neither. "none" therefore
  // still counts as a call here, whereas a banner raises no event for it.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outcome) + " '" + c.unit + "'");
    Outcome("interstitial", c.outcome);
    Outcome("rewarded", c.outcome);
    int calls = 0;
    InterstitialAd::Load(c.unit, AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
      ++calls;
      EXPECT_EQ(ad != nullptr, c.ad);
      // Turns the error into optional text, so one comparison covers both its absence and its
      // message.
      EXPECT_EQ(e ? std::optional<std::string>(e->GetMessage()) : std::nullopt, c.error);
    });
    RewardedAd::Load(c.unit, AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> e) {
      ++calls;
      EXPECT_EQ(ad != nullptr, c.ad);
      EXPECT_EQ(e ? std::optional<std::string>(e->GetMessage()) : std::nullopt, c.error);
    });
    Settle();
    EXPECT_EQ(calls, 2);
  }
}

TEST_F(SdkTest, InterstitialShowsOnceClosesThroughTheOverlayAndFailsWhenShownAgain) {
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load("unit", AdRequest{},
                       [&](std::shared_ptr<InterstitialAd> a, std::optional<LoadAdError>) { ad = a; });
  Settle();
  ASSERT_TRUE(ad);
  std::vector<std::string> events;
  ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
  ad->OnAdFullScreenContentFailed.Add([&](const AdError& e) { events.push_back("failed: " + e.GetMessage()); });
  EXPECT_TRUE(ad->CanShowAd());
  ad->Show();
  // The single showing is used up as soon as Show succeeds, not when the advert closes.
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_EQ(AdOverlay::fullScreenKind(), FullScreenKind::Interstitial);
  Settle();
  EXPECT_TRUE(events.empty());  // on screen until the close control is used
  AdOverlay::CloseFullScreen();
  EXPECT_TRUE(events.empty());  // the closed event is handed over like every callback
  Settle();
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  // A second Show reports through the failure event and leaves the overlay empty.
  ad->Show();
  Settle();
  EXPECT_EQ(events.back(), "failed: The ad has already been shown.");
  EXPECT_EQ(AdOverlay::fullScreenKind(), FullScreenKind::None);
}

TEST_F(SdkTest, SecondFullScreenAdWhileOneIsShownFailsToShowAndKeepsItsChance) {
  std::shared_ptr<InterstitialAd> a, b;
  InterstitialAd::Load("a", AdRequest{}, [&](std::shared_ptr<InterstitialAd> x, std::optional<LoadAdError>) { a = x; });
  InterstitialAd::Load("b", AdRequest{}, [&](std::shared_ptr<InterstitialAd> x, std::optional<LoadAdError>) { b = x; });
  Settle();
  std::string failure;
  b->OnAdFullScreenContentFailed.Add([&](const AdError& e) { failure = e.GetMessage(); });
  a->Show();
  // b is refused because a holds the screen. A refusal does not use up b's showing, so CanShowAd
  // stays true, and a remains the advert on screen.
  b->Show();
  Settle();
  EXPECT_EQ(failure, "Another full-screen ad is already showing.");
  EXPECT_TRUE(b->CanShowAd());
  EXPECT_EQ(AdOverlay::fullScreenUnitId(), "a");
}

TEST_F(SdkTest, RewardedCountsDownOnFrameTimeRewardsThenCloses) {
  engine::Settings::Set("adsSdk.rewardedSeconds", 5);
  std::shared_ptr<RewardedAd> ad;
  RewardedAd::Load("unit", AdRequest{}, [&](std::shared_ptr<RewardedAd> a, std::optional<LoadAdError>) { ad = a; });
  Settle();
  ASSERT_TRUE(ad);
  std::vector<std::string> events;
  ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
  ad->Show([&](Reward) { events.push_back("reward"); });
  // 240 ticks of 1/60 s make 4 of the 5 seconds, leaving about 1; the tolerance below absorbs the
  // error of summing floats.
  for (int i = 0; i < 4 * 60; ++i) AdOverlay::Tick(1.0f / 60);
  Settle();
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(AdOverlay::secondsLeft(), 1.0f, 0.01f);
  // One tick more than a full second, so rounding cannot leave a sliver of the countdown.
  for (int i = 0; i < 61; ++i) AdOverlay::Tick(1.0f / 60);
  EXPECT_TRUE(AdOverlay::rewardEarned());
  AdOverlay::CloseFullScreen();
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(SdkTest, RewardedClosedBeforeTheCountdownEndsGivesNoReward) {
  std::shared_ptr<RewardedAd> ad;
  RewardedAd::Load("unit", AdRequest{}, [&](std::shared_ptr<RewardedAd> a, std::optional<LoadAdError>) { ad = a; });
  Settle();
  int rewards = 0, closed = 0;
  ad->OnAdFullScreenContentClosed.Add([&] { ++closed; });
  ad->Show([&](Reward) { ++rewards; });
  // No length is set in this test, so the default countdown has to be longer than this one second.
  AdOverlay::Tick(1.0f);
  AdOverlay::CloseFullScreen();
  // Time passing after the close must not complete the countdown, even though this tick is long.
  AdOverlay::Tick(10.0f);
  Settle();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closed, 1);
}
