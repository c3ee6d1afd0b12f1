// The more-apps view over the banner manager's own start-up and language change: while the Polish
// picture of an app is on its way the view shows a loader without shadow for it, and once the
// downloads end it is rebuilt with the pictures.
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "promo/more_app_transform_btn.h"
#include "promo/more_apps_view.h"
#include "tests/promo/banners_test_fixture.h"

namespace bannertest {
namespace {

// The pop-up with a holder and an item template (a card with picture, shadow, press feedback, loader).
MoreAppsView* MakeView(engine::Scene& scene) {
  engine::Object* popup = scene.CreateObject("MoreAppsPrompt", nullptr, false);
  popup->AddComponent<engine::RectTransform>();
  auto* view = popup->AddComponent<MoreAppsView>();
  engine::Object* holder = scene.CreateObject("Holder", popup);
  holder->AddComponent<engine::RectTransform>();
  engine::Object* item = scene.CreateObject("MoreApp", popup, false);
  item->AddComponent<engine::RectTransform>();
  auto* app = item->AddComponent<MoreApp>();
  engine::Object* card = scene.CreateObject("Card", item);
  card->AddComponent<engine::RectTransform>();
  app->_lang = card->AddComponent<engine::RawImage>();
  auto* press = card->AddComponent<MoreAppTransformBtn>();
  press->_shadows = {card->AddComponent<engine::Shadow>()};
  app->_transformBtn = press;
  engine::Object* loader = scene.CreateObject("Loader", card, false);
  loader->AddComponent<engine::RectTransform>();
  app->_loader = loader;
  view->_bannerPrefab = app;
  view->_moreAppsHolder = holder;
  return view;
}

bool ShowsLoader(const engine::Ref<MoreApp>& item) {
  return item->_loader->activeSelf() && !item->_transformBtn->_shadows[0]->enabled();
}

TEST_F(BannersFixture, MoreAppsViewShowsLoadersDuringALanguageSwitchThenThePictures) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  MoreAppsView* view = MakeView(*scene);
  view->gameObject().SetActive(true);
  ASSERT_EQ(view->instantiatedMoreApps().size(), 2u);
  EXPECT_FALSE(ShowsLoader(view->instantiatedMoreApps()[0]));

  I18N::instance()->setLanguage(LanguageCode::PL);
  auto during = view->instantiatedMoreApps();
  ASSERT_EQ(during.size(), 2u);
  EXPECT_TRUE(ShowsLoader(during[0]));   // app 0 has a Polish picture still to come
  EXPECT_FALSE(ShowsLoader(during[1]));  // app 1 has none: its default picture

  ASSERT_TRUE(RunToEnd());
  auto after = view->instantiatedMoreApps();
  ASSERT_EQ(after.size(), 2u);
  for (const auto& item : during) EXPECT_FALSE(item);  // rebuilt, not reused
  EXPECT_FALSE(ShowsLoader(after[0]));
  EXPECT_EQ(after[0]->banner()->action, "https://a0pl");
  ASSERT_TRUE(RunUntil([&] { return after[0]->showsPicture(); }));  // decoded on the picture worker
  EXPECT_EQ(after[0]->_lang->texture.value()->GetPixel(0, 0), (engine::Rgba{255, 255, 0, 255}));
  EXPECT_EQ(after[1]->banner()->action, "https://a1");
}

}  // namespace
}  // namespace bannertest
