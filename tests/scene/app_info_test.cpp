// The about page: opened from the menu, back returns there with a slide to the right; its privacy
// button opens the privacy policy shipped with the app (or the address the settings give).
#include <filesystem>

#include "engine/platform/asset_root.h"
#include "engine/platform/url_opener.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/scene/app_scene_fixture.h"
#include "ui/practice/main_menu.h"
#include "ui/settings/app_info.h"

namespace {

TEST_F(AppSceneTest, AboutPageBackReturnsToTheMenuWithASlideToTheRight) {
  PageObject("START")->GetComponent<MainMenu>()->AppInfo();
  Settle();
  ASSERT_EQ(CurrentPage(), "APPINFO");
  EXPECT_EQ(Find("Canvas/GUI/Pages/APPINFO/Version")->GetComponent<engine::Text>()->text,
            "Version " + engine::Application::version());
  const float width = static_cast<float>(engine::Screen::width());
  Back();
  Frames(1);
  // Going back: the about page leaves to the right, the menu enters from the left.
  EXPECT_GT(PageObject("APPINFO")->GetComponent<engine::RectTransform>()->position().x, width / 2);
  EXPECT_LT(PageObject("START")->GetComponent<engine::RectTransform>()->position().x, width / 2);
  Settle();
  EXPECT_EQ(CurrentPage(), "START");
  EXPECT_EQ(PageObject("START")->GetComponent<Page>()->previousPage, "APPINFO");
}

TEST_F(AppSceneTest, PrivacyButtonOpensThePolicyAddress) {
  PageObject("START")->GetComponent<MainMenu>()->AppInfo();
  Settle();
  Find("Canvas/GUI/Pages/APPINFO/PrivatePolicy")->GetComponent<engine::Button>()->Press();
  // No address set (the default): the policy shipped with the app, as a file address.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], engine::UrlOpener::FileUrl(engine::AssetRoot::Resolve("pages/privacy.html")));
  EXPECT_TRUE(std::filesystem::is_regular_file(engine::AssetRoot::Resolve("pages/privacy.html")));
}

}  // namespace
