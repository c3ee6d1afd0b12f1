// The advert manager with its controllers against the stand-in SDK: start-up, the banner, the day
// without adverts after a reward, the full-screen operations and the debug keys.
#include "tests/ads/ads_fixture.h"

using engine::LogCapture;
namespace sdk = engine::sdk;

namespace {
// Records the AreAdsActive value of each state change raised after Watch, in order. The handler
// keeps a pointer to this object, so no change may be raised once it has gone out of scope.
struct StateEvents {
  std::vector<bool> values;
  void Watch(AdsManager* m) {
    m->OnAdsStateChanged.Add([this](AdsManager*, const AdsStateEventArgs& e) { values.push_back(e.AreAdsActive); });
  }
};
// The fixture's starting time as DateSave writes it. It serves both as the expected stored text
// and as a seed for a restart, and it is compared as a string, so member order and spacing matter.
const char* kRewardAt10 = R"({"year":2026,"month":3,"day":14,"hour":10,"minute":0,"second":0})";
}  // namespace

TEST_F(AdsTest, FirstStartShowsAdvertsAndMakesOneBannerOnceTheSdkIsInitialised) {
  LogCapture log;
  AdsManager* m = MakeManager();
  StateEvents ev;
  // Watching starts after the manager is built, so changes raised during its creation are not
  // recorded.
  ev.Watch(m);
  EXPECT_EQ(AdsManager::Instance(), m);
  EXPECT_FALSE(m->hideAds);
  ASSERT_FALSE(menu->calls.empty());
  EXPECT_TRUE(menu->calls.back());  // remove-adverts button shown
  EXPECT_FALSE(m->_bannerView);     // not before the SDK's initialisation
  EXPECT_EQ(sdk::MobileAds::GetRequestConfiguration().testDeviceIds,
            (std::vector<std::string>{"SIMULATOR", "and-banner"}));
  // Runs frames until no SDK callback is waiting, which covers both the initialisation and the
  // banner load that follows it.
  Pump();
  ASSERT_TRUE(m->_bannerView);
  EXPECT_EQ(m->_bannerView->adUnitId(), "and-banner");
  EXPECT_TRUE(sdk::AdOverlay::bannerShown());
  EXPECT_EQ(ev.values, std::vector<bool>{true});
  // The manager is the provider behind the broker's event, so the broker and the manager's own
  // getter must agree on the height.
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 168.0f);
  EXPECT_EQ(m->GetBannerAdActualHeight(), 168.0f);
  EXPECT_FALSE(m->bannerVisible);  // loading does not change it
  EXPECT_EQ(log.Count("MobilAds Initialized"), 1u);
  EXPECT_EQ(log.Count("Init Baner"), 1u);
  EXPECT_EQ(log.Count("BANNER ADS INIT!"), 1u);
  EXPECT_EQ(log.Count("Ad Height: 168, width: 1079"), 1u);
  EXPECT_TRUE(log.Contains("Banner view loaded an ad with response : { ResponseId: "));
  // The interstitial is loading from the start, the rewarded one was asked for at creation.
  EXPECT_TRUE(inter->adLoaded);
  EXPECT_TRUE(rewarded->adLoaded);
  EXPECT_EQ(sdk::detail::counters().bannerLoads, 1);
  // The banner already exists, so this request must leave the load count at 1.
  m->RequestBanner();
  m->Init();  // a second Init does nothing
  Pump();
  EXPECT_EQ(sdk::detail::counters().bannerLoads, 1);
  EXPECT_EQ(sdk::detail::counters().initialize, 2);
}

// The ids come from kIds, whose "ios" member has a banner id only: that banner loads while the
// interstitial does not. The value 7 matches no AdsType, so neither advert gets an id.
TEST_F(AdsTest, TypePicksTheUnitIdsAndAnUnknownTypeGivesEmptyOnesThatFailToLoad) {
  struct Case {
    AdsType type;
    const char* banner;
    bool interLoads;
  } cases[] = {
      {AdsType::Debug, "dbg-banner", true}, {AdsType::Ios, "ios-banner", false}, {static_cast<AdsType>(7), "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    LogCapture log;
    AdsManager* m = MakeManager(c.type);
    Pump();
    ASSERT_TRUE(m->_bannerView);
    EXPECT_EQ(m->_adUnitId, c.banner);
    EXPECT_EQ(inter->adLoaded, c.interLoads);
    EXPECT_EQ(m->isError, c.banner[0] == '\0');
    // The destruction takes effect in the next frame. Without that frame the next round's manager
    // would find this one still registered as the instance and destroy itself as a duplicate.
    scene.Destroy(&m->gameObject());
    Frame();
    sdk::ResetStandIns();
  }
}

TEST_F(AdsTest, BannerFailureIsLoggedNotRetriedAndMakesAdvertsCountAsInvisible) {
  Outcome("banner", "error");
  LogCapture log;
  AdsManager* m = MakeManager();
  StateEvents ev;
  ev.Watch(m);
  Pump();
  EXPECT_TRUE(m->isError);
  EXPECT_EQ(ev.values, std::vector<bool>{false});
  bool logged = false;
  // Text and level are compared on the same line, so the message logged at a lower level would not
  // count.
  for (const auto& line : log.Lines()) {
    if (line.level == engine::LogLevel::Error &&
        line.text ==
            "Banner view failed to load an ad with error : Code: 2, Message: Network error: the ad "
            "request could not be sent.") {
      logged = true;
    }
  }
  EXPECT_TRUE(logged);
  EXPECT_TRUE(m->AreAdsInVisible());
  // From here a load would succeed, so a count that stays at 1 shows that no second attempt was
  // made, not that one failed again.
  Outcome("banner", "fill");
  m->RequestBanner();
  Pump();
  EXPECT_EQ(sdk::detail::counters().bannerLoads, 1);
  m->HideBanner();  // the banner flag wins over the failure
  EXPECT_FALSE(m->AreAdsInVisible());
}

TEST_F(AdsTest, RewardHidesEverythingForExactlyOneDayOfWallClockTime) {
  AdsManager* m = MakeManager();
  Pump();
  StateEvents ev;
  // The load's own "active" event has already been delivered, so the list should hold just the one
  // change caused by the reward.
  ev.Watch(m);
  // Sets bannerVisible to true first, so that the reward's reset of it to false can be seen.
  m->HideBanner();
  EXPECT_TRUE(m->bannerVisible);
  // Raises the static event directly, without showing a rewarded advert. The manager's handler
  // does all that is checked below before Invoke returns.
  FullScreenRewaededAdController::OnRewardGranted.Invoke(true);
  EXPECT_TRUE(m->hideAds);
  EXPECT_FALSE(m->bannerVisible);
  EXPECT_TRUE(m->_bannerView->isDestroyed());
  EXPECT_FALSE(sdk::AdOverlay::bannerShown());
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 0.0f);
  EXPECT_TRUE(inter->hideAds);
  EXPECT_TRUE(rewarded->hideAds);
  EXPECT_EQ(ev.values, std::vector<bool>{false});
  EXPECT_EQ(engine::PlayerPrefs::GetString("adsHideTime"), kRewardAt10);

  // The reward was at 10:00:00 on 14 March. At 9:59:59 the next day 86399 seconds have passed and
  // adverts are still hidden; at 10:00:00 it is 86400 and they return. A clock before the reward
  // gives a negative difference, which also counts as hidden.
  struct Check {
    LocalDateTime at;
    bool hidden;
  } checks[] = {
      {At(2026, 3, 14, 10, 0, 1), true}, {At(2026, 3, 15, 9, 59), true},  {At(2026, 3, 15, 9, 59, 59), true},
      {At(2026, 3, 14, 8, 0), true},  // clock set back
      {At(2025, 1, 1, 0, 0), true},      {At(2026, 3, 15, 10, 0), false}, {At(2026, 3, 16, 10, 0), false},
  };
  for (const Check& c : checks) {
    // The clock source set by the fixture reads this member at each call, so the assignment is
    // enough to move time.
    now = c.at;
    const DateSave d = c.at.ToDateSave();
    SCOPED_TRACE(d.ToJson());
    // This call must come before the two checks below: it works out the state again from the clock
    // and passes it on to the menu and the interstitial controller.
    EXPECT_EQ(m->GetAdsHidden(), c.hidden);
    EXPECT_EQ(menu->calls.back(), !c.hidden);
    EXPECT_EQ(inter->hideAds, c.hidden);
  }
  // The destroyed banner stays gone for this manager.
  m->RequestBanner();
  m->Show();
  Pump();
  EXPECT_FALSE(sdk::AdOverlay::bannerShown());
  EXPECT_EQ(sdk::detail::counters().bannerLoads, 1);
}

TEST_F(AdsTest, SecondRunOfHideAdsStoresTheNewMoment) {
  AdsManager* m = MakeManager();
  Pump();
  m->HideAds(true);
  now = At(2026, 3, 14, 10, 0, 7);
  // Adverts are already hidden here, yet the stored time moves from second 0 to second 7, so the
  // day is counted from the latest call.
  m->HideAds(true);
  EXPECT_EQ(engine::PlayerPrefs::GetString("adsHideTime"),
            R"({"year":2026,"month":3,"day":14,"hour":10,"minute":0,"second":7})");
}

TEST_F(AdsTest, RestartWithinTheDayStartsHiddenAndMakesNoBannerView) {
  engine::PlayerPrefs::SetString("adsHideTime", kRewardAt10);
  // This is 23 hours after the stored reward. Both the text and the clock must be set before the
  // manager is built, because it decides at creation whether to start hidden.
  now = At(2026, 3, 15, 9, 0);
  AdsManager* m = MakeManager();
  Pump();
  EXPECT_TRUE(m->hideAds);
  EXPECT_FALSE(m->_bannerView);
  EXPECT_FALSE(menu->calls.back());
  EXPECT_EQ(sdk::detail::counters().interstitialLoads, 0);
  EXPECT_EQ(sdk::detail::counters().rewardedLoads, 0);
  EXPECT_EQ(m->GetBannerAdActualHeight(), 0.0f);
  // The day passes while the app runs: the next request makes the banner.
  now = At(2026, 3, 15, 10, 0);
  // Exactly 24 hours have now passed. Unlike after a reward in the same run, no banner view was
  // ever made and destroyed, so this request can still create one.
  m->RequestBanner();
  Pump();
  EXPECT_TRUE(m->_bannerView);
  EXPECT_TRUE(sdk::AdOverlay::bannerShown());
}

TEST_F(AdsTest, StoredRewardTimeThatIsNotADateCountsAsActiveAdverts) {
  // The texts fail in different ways: members missing, no JSON at all, an array instead of an
  // object, 30 February, hour 24, and a year given as a string.
  for (const char* text : {"{}", "", "not json", "[]", R"({"year":2026})",
                           R"({"year":2026,"month":2,"day":30,"hour":10,"minute":0,"second":0})",
                           R"({"year":2026,"month":3,"day":14,"hour":24,"minute":0,"second":0})",
                           R"({"year":"2026","month":3,"day":14,"hour":10,"minute":0,"second":0})"}) {
    SCOPED_TRACE(text);
    engine::PlayerPrefs::SetString("adsHideTime", text);
    AdsManager* m = MakeManager();
    EXPECT_FALSE(m->hideAds);
    // The fallback is exactly one day ago, the first moment at which adverts count as active
    // again.
    EXPECT_EQ(m->adRewardedDate, now.AddSeconds(-86400));
    scene.Destroy(&m->gameObject());
    Frame();
  }
}

TEST_F(AdsTest, DateSaveTextRoundTripsAndKeepsMemberOrder) {
  const DateSave d{2024, 2, 29, 23, 59, 58};
  EXPECT_EQ(d.ToJson(), R"({"year":2024,"month":2,"day":29,"hour":23,"minute":59,"second":58})");
  // Members are found by name, so the reversed order and the unknown "x" make no difference.
  auto back = DateSave::FromJson(R"({"second":58,"minute":59,"hour":23,"day":29,"month":2,"year":2024,"x":1})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), d.ToJson());
  // Wall-clock arithmetic across a leap day and a year end.
  EXPECT_EQ(LocalDateTime::From(d).AddSeconds(2).ToDateSave().ToJson(),
            R"({"year":2024,"month":3,"day":1,"hour":0,"minute":0,"second":0})");
  // From noon on 31 December to midnight is 12 hours, so the result is half a day, with the
  // fraction kept.
  EXPECT_DOUBLE_EQ(At(2025, 1, 1, 0, 0).DaysSince(At(2024, 12, 31, 12, 0)), 0.5);
}

// Years run from 1 to 9999. 2000 is a leap year because 400 divides it, while 1900 is not, as 100
// divides it but 400 does not.
TEST(DateSave, IsValidFollowsTheGregorianCalendar) {
  const struct {
    DateSave date;
    bool valid;
  } cases[] = {
      {{2024, 2, 29, 0, 0, 0}, true},  {{2023, 2, 29, 0, 0, 0}, false}, {{2000, 2, 29, 0, 0, 0}, true},
      {{1900, 2, 29, 0, 0, 0}, false}, {{2026, 4, 31, 0, 0, 0}, false}, {{2026, 12, 31, 23, 59, 59}, true},
      {{1, 1, 1, 0, 0, 0}, true},      {{9999, 12, 31, 0, 0, 0}, true}, {{0, 1, 1, 0, 0, 0}, false},
      {{10000, 1, 1, 0, 0, 0}, false}, {{2026, 0, 1, 0, 0, 0}, false},  {{2026, 13, 1, 0, 0, 0}, false},
      {{2026, -1, 1, 0, 0, 0}, false}, {{2026, 1, 0, 0, 0, 0}, false},  {{2026, 1, -3, 0, 0, 0}, false},
      {{2026, 1, 1, 0, 60, 0}, false}, {{2026, 1, 1, 0, 0, -1}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.date.IsValid(), c.valid) << c.date.ToJson();
  // Days from the first valid moment to the last, and back to dates.
  const LocalDateTime first = LocalDateTime::From({1, 1, 1, 0, 0, 0});
  const LocalDateTime last = LocalDateTime::From({9999, 12, 31, 23, 59, 59});
  // Years 1 to 9999 hold 9999 * 365 + 2424 leap days = 3652059 days, and the last moment is one
  // second short of that. A double still resolves a second at this size.
  EXPECT_DOUBLE_EQ(last.DaysSince(first), 3652059.0 - 1.0 / 86400);
  EXPECT_EQ(last.ToDateSave().ToJson(), R"({"year":9999,"month":12,"day":31,"hour":23,"minute":59,"second":59})");
  EXPECT_EQ(LocalDateTime().ToDateSave().ToJson(), R"({"year":1,"month":1,"day":1,"hour":0,"minute":0,"second":0})");
}

TEST_F(AdsTest, HideBannerWhileHiddenChangesNothingOtherwiseSetsTheFlagAndHidesTheStrip) {
  AdsManager* m = MakeManager();
  Pump();
  m->HideBanner();
  EXPECT_TRUE(m->bannerAdHidden);
  EXPECT_TRUE(m->bannerVisible);
  EXPECT_FALSE(sdk::AdOverlay::bannerShown());
  m->Show();
  EXPECT_FALSE(m->bannerAdHidden);
  EXPECT_TRUE(m->bannerVisible);  // Show does not change it
  EXPECT_TRUE(sdk::AdOverlay::bannerShown());

  m->HideAds(true);
  // Cleared by hand so that the next HideBanner would be caught if it set the flag while adverts
  // are hidden.
  m->bannerAdHidden = false;
  m->HideBanner();
  EXPECT_FALSE(m->bannerAdHidden);
  EXPECT_FALSE(m->bannerVisible);
}

TEST_F(AdsTest, HideBannerBeforeTheBannerExistsOnlyMarksIt) {
  // No frame has run, so the SDK's initialisation has not been delivered and there is no banner
  // view. HideBanner then sets bannerAdHidden but, unlike with a view, leaves bannerVisible false.
  AdsManager* m = MakeManager();
  m->HideBanner();
  EXPECT_TRUE(m->bannerAdHidden);
  EXPECT_FALSE(m->bannerVisible);
}

TEST_F(AdsTest, FullScreenAdvertCoversWithTheLoaderUntilClosedAndReportsOnce) {
  AdsManager* m = MakeManager();
  Pump();
  int closed = 0;
  m->ShowFullScreenAd([&] { ++closed; });
  EXPECT_TRUE(loaderObj->activeSelf());
  EXPECT_EQ(sdk::AdOverlay::fullScreenKind(), sdk::FullScreenKind::Interstitial);
  // Frames alone must not end the advert: the callback waits for the close below, which stands for
  // the user's action.
  Pump();
  EXPECT_EQ(closed, 0);
  sdk::AdOverlay::CloseFullScreen();
  Pump();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(loaderObj->activeSelf());
  // The next advert loaded after the close; a failure to show also ends in OnAdClosed.
  sdk::AdOverlay::BeginFullScreen(sdk::FullScreenKind::Interstitial, "other", 0, nullptr, nullptr);
  LogCapture log;
  // Another advert holds the overlay, so this one cannot be shown. The callback still runs, taking
  // the count from 1 to 2, so a caller waiting for it can go on.
  m->ShowFullScreenAd([&] { ++closed; });
  Pump();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(log.Count("Add error: Another full-screen ad is already showing."), 1u);
  EXPECT_FALSE(loaderObj->activeSelf());
}

TEST_F(AdsTest, FullScreenAdvertWhileHiddenClosesAtOnceAndShowsNothing) {
  AdsManager* m = MakeManager();
  Pump();
  m->HideAds(true);
  int closed = 0;
  // No frame runs before the check: the callback is called inside ShowFullScreenAd itself, so a
  // caller must be ready for it before the call returns.
  m->ShowFullScreenAd([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(loaderObj->activeSelf());
  EXPECT_EQ(sdk::AdOverlay::fullScreenKind(), sdk::FullScreenKind::None);
}

TEST_F(AdsTest, RewardedThroughTheManagerHidesAdvertsAndTheLoader) {
  engine::Settings::Set("adsSdk.rewardedSeconds", 1);
  AdsManager* m = MakeManager();
  Pump();
  StateEvents ev;
  ev.Watch(m);
  std::vector<std::string> out;
  m->ShowRewardedAd([&] { out.push_back("closed"); }, [&] { out.push_back("failed"); }, [&] { out.push_back("none"); });
  EXPECT_TRUE(loaderObj->activeSelf());
  // Seconds runs 60 frames for each second, so 1.1 gives 66, enough to outlast the one-second
  // advert set above.
  Seconds(1.1);
  Pump();
  EXPECT_TRUE(m->hideAds);
  EXPECT_EQ(ev.values, std::vector<bool>{false});
  EXPECT_EQ(out, std::vector<std::string>{"closed"});
  EXPECT_FALSE(loaderObj->activeSelf());
  // Frames do not move the test's wall clock, so the reward is stored with the starting time even
  // after the advert has run.
  EXPECT_EQ(engine::PlayerPrefs::GetString("adsHideTime"), kRewardAt10);
}

TEST_F(AdsTest, RewardedNotReadyEndsInNoReadyAdAndHidesTheLoader) {
  Outcome("rewarded", "none");
  AdsManager* m = MakeManager();
  Pump();
  LogCapture log;
  std::vector<std::string> out;
  m->ShowRewardedAd([&] { out.push_back("closed"); }, [&] { out.push_back("failed"); }, [&] { out.push_back("none"); });
  Pump();
  // Runs 546 frames before looking at the result, so a late answer is included and a second
  // callback within that time would show up in the list.
  Seconds(9.1);
  EXPECT_EQ(out, std::vector<std::string>{"none"});
  EXPECT_EQ(log.Count("No ready Ad"), 1u);
  EXPECT_FALSE(loaderObj->activeSelf());
}

TEST_F(AdsTest, DebugKeysShowAndHideTheBannerWithoutTouchingFlags) {
  AdsManager* m = MakeManager();
  Pump();
  // The key acts on the banner strip alone. HideBanner would have set both flags checked at the
  // end.
  Tap(engine::KeyCode::K);
  EXPECT_FALSE(sdk::AdOverlay::bannerShown());
  Tap(engine::KeyCode::B);
  EXPECT_TRUE(sdk::AdOverlay::bannerShown());
  EXPECT_FALSE(m->bannerVisible);
  EXPECT_FALSE(m->bannerAdHidden);
}

TEST_F(AdsTest, DestroyedManagerLeavesNoHandlerOnTheStaticEvents) {
  AdsManager* m = MakeManager();
  Pump();
  EXPECT_EQ(FullScreenRewaededAdController::OnRewardGranted.Count(), 1u);
  // The handlers are removed when the object is really destroyed, which happens in the frame that
  // follows. A handler left on a static event would outlive the manager and be called on a dead
  // object.
  scene.Destroy(&m->gameObject());
  Frame();
  EXPECT_EQ(FullScreenRewaededAdController::OnRewardGranted.Count(), 0u);
  EXPECT_EQ(EventBroker::GetAdBanerHeight.Count(), 0u);
  EXPECT_EQ(AdsManager::Instance(), nullptr);
  FullScreenRewaededAdController::OnRewardGranted.Invoke(true);  // nothing left to run
}

TEST_F(AdsTest, IdsTextMembersAsSpelledAndMissingOnesEmpty) {
  AdsIds ids = AdsIds::FromJson(kIds);
  EXPECT_EQ(ids.android.appId, "app");
  EXPECT_EQ(ids.android.rewaredId, "and-rewarded");
  EXPECT_EQ(ids.ios.bannerId, "ios-banner");
  EXPECT_EQ(ids.ios.interstitialId, "");
  // The member name must be spelled "rewaredId" to be read, so "rewardedId" is ignored, and a
  // number where text is expected leaves the id empty.
  AdsIds wrong = AdsIds::FromJson(R"({"android":{"rewardedId":"x","bannerId":5}})");
  EXPECT_EQ(wrong.android.rewaredId, "");
  EXPECT_EQ(wrong.android.bannerId, "");
  LogCapture log;
  EXPECT_EQ(AdsIds::FromJson("oops").debug.bannerId, "");
  EXPECT_EQ(AdsTypeFromName("Ios"), AdsType::Ios);
  // An unknown name gives a type that has no set of ids, so callers of ForType must allow for
  // null.
  EXPECT_EQ(AdsIds{}.ForType(AdsTypeFromName("Windows")), nullptr);
}
