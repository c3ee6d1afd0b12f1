// The main menu's remove-adverts prompts in the app's scene against the advert stand-ins: the question,
// declining it, the rewarded advert watched to its reward, the retry question when no advert comes,
// the back key on either question, and the banner watch that re-places the bottom row.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "engine/runtime/log.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/scene/app_scene_fixture.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/main_menu.h"

namespace {

class RemoveAdsTest : public AppSceneTest {
 protected:
  MainMenu* Menu() const { return PageObject("START")->GetComponent<MainMenu>(); }
  AdsManager* Ads() const { return AdsManager::Instance(); }
  TestQuitWarning* Question() const { return Menu()->deleteAdsPromptAndroid.get(); }
  TestQuitWarning* Retry() const { return Menu()->adFailedToLoad.get(); }
  static bool Shown(const TestQuitWarning* dialog) { return dialog->gameObject().activeInHierarchy(); }
  static void Answer(TestQuitWarning* dialog, const char* button) {
    dialog->gameObject().FindChild(std::string("Panel/") + button)->GetComponent<engine::Button>()->Press();
  }
  bool ButtonShown() const { return Menu()->deleteAdsBtn->activeInHierarchy(); }
  float RowY() const { return Menu()->bottomBtns->localPosition().y; }
  // Frames until `done` holds, at most `seconds` of frame time; false when it never did.
  bool FramesUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
    return done();
  }
  // Lines of `log` that are exactly one of the texts that matter here, in order.
  static std::vector<std::string> Flow(const engine::LogCapture& log) {
    static const std::vector<std::string> kept = {"Yes",
                                                  "No",
                                                  "AddWatched!",
                                                  "Nagroda :True",
                                                  "Nagroda reklamy out",
                                                  "Ads closed before reward",
                                                  "No ready Ad",
                                                  "CHANGE: False",
                                                  "CHANGE: True"};
    std::vector<std::string> out;
    for (const std::string& line : log.Texts())
      if (std::find(kept.begin(), kept.end(), line) != kept.end()) out.push_back(line);
    return out;
  }
};

TEST_F(RemoveAdsTest, WithAdvertsHiddenTheButtonOpensNothingAndLoadsNothing) {
  Ads()->HideAds(true);
  Frames(2);
  EXPECT_FALSE(ButtonShown());
  engine::LogCapture log;
  Menu()->DeleteAds();
  Frames(2);
  EXPECT_FALSE(Shown(Question()));
  EXPECT_FALSE(Menu()->popUpActive);
  EXPECT_FALSE(log.Contains("ADS Load SRewarded Start"));
}

TEST_F(RemoveAdsTest, DecliningClosesTheQuestionLogsNoAndKeepsTheButton) {
  ASSERT_TRUE(ButtonShown());
  engine::LogCapture log;
  Find("Canvas/GUI/Pages/START/bottomBtns/deleteAdsBtn")->GetComponent<engine::Button>()->Press();
  Frames(1);
  ASSERT_TRUE(Shown(Question()));
  EXPECT_TRUE(Menu()->popUpActive);
  EXPECT_TRUE(log.Contains("ADS Load SRewarded Start"));
  EXPECT_EQ(Question()->questionsText->key(), "^deleteAds2");
  EXPECT_EQ(Question()->positiveText->key(), "^watchAd");

  Answer(Question(), "NoBtn");
  Frames(1);
  EXPECT_FALSE(Shown(Question()));
  EXPECT_FALSE(Menu()->popUpActive);
  EXPECT_EQ(Flow(log), std::vector<std::string>{"No"});
  EXPECT_TRUE(ButtonShown());
  EXPECT_TRUE(Question()->OnYes.Empty());
  EXPECT_TRUE(Question()->OnNo.Empty());
}

TEST_F(RemoveAdsTest, TheRewardHidesAdvertsTheButtonAndLowersTheBottomRow) {
  engine::Settings::Set("adsSdk.rewardedSeconds", 1);
  ASSERT_TRUE(FramesUntil([&] { return Ads()->_bannerView && !Ads()->AreAdsInVisible(); }, 5));
  const float raised = RowY();
  EXPECT_GT(raised, Menu()->bottomBtnsPos.y);

  engine::LogCapture log;
  Menu()->DeleteAds();
  Answer(Question(), "YesBtn");
  EXPECT_FALSE(Menu()->popUpActive);
  ASSERT_TRUE(FramesUntil([] { return engine::sdk::AdOverlay::rewardEarned(); }, 5));
  Frames(1);
  EXPECT_FALSE(ButtonShown());
  EXPECT_TRUE(Ads()->GetAdsHidden());
  EXPECT_EQ(RowY(), Menu()->bottomBtnsPos.y);
  engine::sdk::AdOverlay::CloseFullScreen();
  Frames(2);
  EXPECT_EQ(Flow(log), (std::vector<std::string>{"Yes", "AddWatched!", "Nagroda :True", "Nagroda reklamy out",
                                                 "Ads closed before reward", "Ads closed before reward"}));
  EXPECT_FALSE(Shown(Retry()));
  EXPECT_FALSE(Ads()->loader->activeSelf());
}

TEST_F(RemoveAdsTest, ARewardOfFalseOnlyLogs) {
  engine::LogCapture log;
  Menu()->RewardGranted(false);
  EXPECT_TRUE(log.Contains("Nagroda :False"));
  EXPECT_FALSE(log.Contains("Nagroda reklamy out"));
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(Ads()->GetAdsHidden());
}

class RemoveAdsWithoutAdvertTest : public RemoveAdsTest {
 protected:
  void BeforeLoad() override { engine::Settings::Set("adsSdk.rewarded", "error"); }
};

// The rewarded advert fails to load: the retry question comes at once instead of after the nine
// seconds that a slow load is given (the wait itself is tested with the controller).
TEST_F(RemoveAdsWithoutAdvertTest, AFailedLoadOpensTheRetryQuestionAtOnceAndOnce) {
  engine::LogCapture log;
  Menu()->DeleteAds();
  Frames(1);  // the load started with the question has failed by the time the child answers
  Answer(Question(), "YesBtn");
  Frames(1);
  EXPECT_TRUE(Shown(Retry()));
  EXPECT_FALSE(Ads()->loader->activeSelf());
  EXPECT_EQ(Retry()->questionsText->key(), "^adLoadFailed");
  EXPECT_EQ(Retry()->OnYes.Count(), 1u);
  EXPECT_EQ(Retry()->OnNo.Count(), 1u);
  Frames(12 * 60);
  EXPECT_EQ(log.Count("No ready Ad"), 1u);

  // "Yes" asks again: the load started by the last request failed too, so the question is back at once.
  Answer(Retry(), "YesBtn");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Retry()); }, 0.2f));
  EXPECT_EQ(log.Count("No ready Ad"), 2u);
  EXPECT_EQ(log.Count("AddWatched!"), 2u);

  // "No" ends it with nothing changed.
  Answer(Retry(), "NoBtn");
  Frames(1);
  EXPECT_FALSE(Shown(Retry()));
  EXPECT_TRUE(Retry()->OnYes.Empty());
  EXPECT_FALSE(Menu()->popUpActive);
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(Ads()->GetAdsHidden());
}

// While the loader covers the menu (here behind the rewarded advert), its mark turns.
TEST_F(RemoveAdsTest, TheLoadersMarkTurnsWhileItIsShown) {
  Menu()->DeleteAds();
  Frames(1);
  Answer(Question(), "YesBtn");
  Frames(1);
  ASSERT_TRUE(Ads()->loader->activeSelf());
  engine::Object* mark = Ads()->loader->FindChild("Blocker/Spinner");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->GetComponent<engine::Image>()->sprite);
  auto* rt = mark->GetComponent<engine::RectTransform>();
  const float before = rt->localRotation;
  Frames(10);
  EXPECT_NE(static_cast<float>(rt->localRotation), before);
}

TEST_F(RemoveAdsWithoutAdvertTest, TheBackKeyAnswersEitherQuestionNo) {
  engine::LogCapture log;
  Menu()->DeleteAds();
  Back();
  EXPECT_FALSE(Shown(Question()));
  EXPECT_FALSE(Menu()->popUpActive);
  EXPECT_EQ(Flow(log), std::vector<std::string>{"No"});
  EXPECT_FALSE(App::instance->AppExit);  // the key only closed the question

  Menu()->DeleteAds();
  Answer(Question(), "YesBtn");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Retry()); }, 11));
  Back();
  EXPECT_FALSE(Shown(Retry()));
  EXPECT_TRUE(Retry()->OnNo.Empty());
  // The retry question is no pop-up for the menu: the same press also sends the app away.
  EXPECT_TRUE(App::instance->AppExit);
}

TEST_F(RemoveAdsTest, WithoutAVisitToTheSettingsTheWatchLogsNothingAfterAReward) {
  engine::Settings::Set("adsSdk.rewardedSeconds", 1);
  ASSERT_TRUE(FramesUntil([&] { return Ads()->_bannerView != nullptr; }, 5));
  {
    engine::LogCapture log;
    Menu()->DeleteAds();
    Answer(Question(), "YesBtn");
    ASSERT_TRUE(FramesUntil([] { return engine::sdk::AdOverlay::rewardEarned(); }, 5));
    engine::sdk::AdOverlay::CloseFullScreen();
    Frames(3 * 60);
    EXPECT_FALSE(log.Contains("CHANGE:"));
  }
}

TEST_F(RemoveAdsTest, AfterTheSettingsPageTheWatchLogsTheBannerFlagTurningFalse) {
  engine::Settings::Set("adsSdk.rewardedSeconds", 1);
  ASSERT_TRUE(FramesUntil([&] { return Ads()->_bannerView != nullptr; }, 5));
  // What a visit to the settings page does to the banner (it hides it for that page, which leaves its
  // flag true), while the menu is away.
  Menu()->Languages();
  Settle();
  Ads()->HideBanner();
  EXPECT_TRUE(Ads()->BannerVisible());
  PageObject("JĘZYKI")->GetComponent<Page>()->ChangePage("START", AnimationDirection::RIGHT);
  Settle();
  ASSERT_EQ(CurrentPage(), "START");

  engine::LogCapture log;
  Menu()->DeleteAds();
  Answer(Question(), "YesBtn");
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("Nagroda reklamy out"); }, 5));
  EXPECT_FALSE(Ads()->BannerVisible());
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("CHANGE: False"); }, 1.1f));
  EXPECT_EQ(log.Count("CHANGE: False"), 1u);
  EXPECT_EQ(RowY(), Menu()->bottomBtnsPos.y);
}

// The switcher asks the advert side for the banner before every page change, given by the scene's
// hook: a banner that was gone comes back with the next page.
TEST_F(RemoveAdsTest, APageChangeAsksForTheBannerAgainWhenItIsGone) {
  ASSERT_TRUE(FramesUntil([&] { return Ads()->_bannerView != nullptr; }, 5));
  Ads()->DestroyBanner();
  Ads()->_bannerView = nullptr;
  Ads()->isError = true;
  Menu()->Languages();
  EXPECT_NE(Ads()->_bannerView, nullptr);
}

}  // namespace
