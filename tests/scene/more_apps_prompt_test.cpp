// The more-apps pop-up in the app's scene, on the main menu and on the language screen: its button
// opens it with one item per banner to show, and the back key closes only the pop-up.
#include <string>

#include "engine/ui/button.h"
#include "promo/banners_manager.h"
#include "promo/more_apps_view.h"
#include "tests/scene/app_scene_fixture.h"
#include "tests/support/wait.h"

namespace {

class MoreAppsPromptTest : public AppSceneTest {
 protected:
  engine::Object* Prompt(const std::string& page) const { return Find("Canvas/GUI/Pages/" + page + "/moreAppPrompt"); }
  void Tap(const std::string& path) { Find(path)->GetComponent<engine::Button>()->Press(); }
  size_t Items(const std::string& page) const {
    return Prompt(page)->GetComponent<MoreAppsView>()->instantiatedMoreApps().size();
  }
};

TEST_F(MoreAppsPromptTest, TheMenusButtonOpensThePopUpAndTheBackKeyClosesOnlyIt) {
  ASSERT_FALSE(Prompt("START")->activeInHierarchy());
  Tap("Canvas/GUI/Pages/START/bottomBtns/MoreApps");
  Frames(1);
  ASSERT_TRUE(Prompt("START")->activeInHierarchy());
  EXPECT_EQ(Items("START"), BannersManager::Instance()->BannersToView().size());
  EXPECT_GT(Items("START"), 0u);
  Back();
  EXPECT_FALSE(Prompt("START")->activeInHierarchy());
  EXPECT_EQ(CurrentPage(), "START");
  EXPECT_FALSE(App::instance->AppExit);
}

TEST_F(MoreAppsPromptTest, TheLanguageScreenHasItsOwnPopUpThatTheBackKeyClosesFirst) {
  Tap("Canvas/GUI/Pages/START/Languages");
  Settle();
  ASSERT_EQ(CurrentPage(), "JĘZYKI");
  Tap("Canvas/GUI/Pages/JĘZYKI/MoreApps");
  Frames(1);
  ASSERT_TRUE(Prompt("JĘZYKI")->activeInHierarchy());
  EXPECT_EQ(Items("JĘZYKI"), BannersManager::Instance()->BannersToView().size());
  Back();
  EXPECT_FALSE(Prompt("JĘZYKI")->activeInHierarchy());
  Settle();
  EXPECT_EQ(CurrentPage(), "JĘZYKI");
  Back();
  Settle();
  EXPECT_EQ(CurrentPage(), "START");
}

TEST_F(MoreAppsPromptTest, BothMoreAppsButtonsAreTheOnesTheBannerManagerHidesWhenNothingIsToShow) {
  BannersManager* banners = BannersManager::Instance();
  auto settled = [banners] { return banners->bannersManagerStatus() != ConnectionStatus::INITIALIZING; };
  ASSERT_TRUE(testutil::FramesUntil(settled, [this] { Frames(1); }));  // the refused probe comes back
  ASSERT_EQ(banners->bannersType(), BannersType::DEFAULT);  // offline: the built-in list is in use
  EXPECT_TRUE(Find("Canvas/GUI/Pages/START/bottomBtns/MoreApps")->activeSelf());
  banners->SetDefaultAndroidBanners({});
  banners->SwitchOff();
  EXPECT_FALSE(Find("Canvas/GUI/Pages/START/bottomBtns/MoreApps")->activeSelf());
  EXPECT_FALSE(Find("Canvas/GUI/Pages/JĘZYKI/MoreApps")->activeSelf());
  EXPECT_TRUE(Find("Canvas/GUI/Pages/START/bottomBtns/Share")->activeSelf());  // the built-in text remains
}

}  // namespace
