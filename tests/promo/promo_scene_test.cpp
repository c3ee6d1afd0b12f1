/*
 * Checks the three built-in promo banners (drawn image, https action) and the share text, then
 * adds a BannersManager under an inactive Services object and reaches it through Instance(),
 * expecting that object as parent and the built-in share text.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "promo/banners_manager.h"
#include "scene/promo_scene.h"

namespace {

TEST(PromoScene, TheSceneHoldsOneManagerWithDrawnBuiltInBanners) {
  auto banners = app::BuiltInBanners();
  ASSERT_EQ(banners.size(), 3u);
  for (const Banners& b : banners) {
    ASSERT_NE(b.banner, nullptr);
    EXPECT_FALSE(b.banner->empty());
    EXPECT_EQ(b.banner->GetPixel(0, 0).a, 0);  // rounded corner
    EXPECT_EQ(b.banner->GetPixel(300, 120).a, 255);
    EXPECT_TRUE(b.action.starts_with("https://")) << b.action;
    EXPECT_FALSE(b.banner->EncodePng().empty());
  }
  EXPECT_FALSE(app::BuiltInShareText().empty());

  engine::Scene scene;
  // Built inactive so that the manager's start-up does not run in this test.
  engine::Object* services = scene.CreateObject("Services", nullptr, false);
  app::AddBannersManager(*services);
  BannersManager* manager = BannersManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().parent(), services);
  EXPECT_EQ(manager->Share(), app::BuiltInShareText());
  app::AddBannersManager(*scene.CreateObject("Services", nullptr, false));  // as a reload would
  // Both Services objects are in the same scene by now, so a second manager would raise the count
  // to 2.
  EXPECT_EQ(scene.FindObjectsOfType<BannersManager>(true).size(), 1u);
}

}  // namespace
