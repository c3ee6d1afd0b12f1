// The more-apps pop-up over a small tree: a banner manager whose list the test sets, the pop-up with its
// holder and an item template (a card with a picture, a shadow, press feedback and a loader).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/url_opener.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "promo/banners_manager.h"
#include "promo/more_app.h"
#include "promo/more_app_transform_btn.h"
#include "promo/more_apps_view.h"

namespace {

using engine::Object;

// Checks how the pop-up turns the manager's banner list into items, and how those items react to
// clicks and presses. SetUp builds an inactive pop-up with an empty holder and an item template;
// activating the pop-up makes the view build its items and follow the manager's update event.
// Tests then push lists through SetBannersToView and look at the view's items and the holder's
// children. An update replaces the items, and the old ones are gone only after Frame has run, so
// raw item pointers must not be kept across a rebuild.
class MoreAppsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Records the link and reports success, so no real browser opens. A link that the opener
    // refuses does not reach this handler and is missing from opened.
    engine::UrlOpener::SetHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // Inactive: its start-up never runs; the test sets the list itself.
    manager = scene.CreateObject("BannersManager", nullptr, false)->AddComponent<BannersManager>();
    popup = scene.CreateObject("MoreAppsPrompt", nullptr, false);
    popup->AddComponent<engine::RectTransform>();
    view = popup->AddComponent<MoreAppsView>();
    holder = scene.CreateObject("Holder", popup);
    holder->AddComponent<engine::RectTransform>();

    // The template is inactive and sits under the pop-up, not under the holder, so it stays hidden
    // when the pop-up opens and is not counted among the holder's children.
    Object* item = scene.CreateObject("MoreApp", popup, false);
    item->AddComponent<engine::RectTransform>();
    auto* app = item->AddComponent<MoreApp>();
    Object* card = scene.CreateObject("Card", item);
    // A start position other than zero lets the press test tell a return to the start from a reset
    // to the origin.
    card->AddComponent<engine::RectTransform>()->anchoredPosition = {0, 40};
    auto* picture = card->AddComponent<engine::RawImage>();
    auto* shadow = card->AddComponent<engine::Shadow>();
    auto* press = card->AddComponent<MoreAppTransformBtn>();
    press->_shadows = {shadow};
    Object* loader = scene.CreateObject("Loader", card, false);
    loader->AddComponent<engine::RectTransform>();
    app->_lang = picture;
    app->_loader = loader;
    app->_transformBtn = press;
    view->_bannerPrefab = app;
    view->_moreAppsHolder = holder;
  }
  // The handler captures this, so it must be removed before the fixture is destroyed.
  void TearDown() override { engine::UrlOpener::SetHandler({}); }

  static Banners Picture(std::string link) {
    return {std::make_shared<const engine::Picture>(2, 2, engine::Rgba{9, 9, 9, 255}), std::move(link)};
  }
  // An entry without a picture is what the view shows as a loader.
  static Banners Loader() { return {nullptr, ""}; }

  void Frame() {
    scene.StepBeforeRender(1.0f / 60);
    scene.StepAfterRender();
  }

  // Plain pointers for short use within one list. To see whether an item still exists after an
  // update, keep an engine::Ref instead, as the rebuild test does.
  std::vector<MoreApp*> Items() const {
    std::vector<MoreApp*> out;
    for (const auto& ref : view->instantiatedMoreApps()) out.push_back(ref.get());
    return out;
  }
  // The holder's children after the frame's destroys: only the items of the last list may be there.
  std::vector<Object*> HolderChildren() const { return holder->children(); }

  static MoreAppTransformBtn* Press(MoreApp* item) { return item->_transformBtn.get(); }
  static engine::Shadow* ShadowOf(MoreApp* item) { return Press(item)->_shadows[0].get(); }

  engine::Scene scene;
  BannersManager* manager = nullptr;
  Object* popup = nullptr;
  MoreAppsView* view = nullptr;
  Object* holder = nullptr;
  std::vector<std::string> opened;
};

TEST_F(MoreAppsViewTest, AnEmptyListShowsNoItemsAndAnUpdateWhileShownFillsIt) {
  popup->SetActive(true);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(holder->childCount(), 0u);

  Banners first = Picture("https://one"), second = Picture("https://two");
  // The entry without a picture sits in the middle to show that it keeps its place: three entries
  // give three items, and the second picture lands at index 2.
  manager->SetBannersToView({first, Loader(), second});
  std::vector<MoreApp*> items = Items();
  ASSERT_EQ(items.size(), 3u);
  ASSERT_EQ(holder->childCount(), 3u);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(holder->GetChild(i), &items[i]->gameObject());  // display order
    EXPECT_EQ(items[i]->gameObject().name(), "MoreApp " + std::to_string(i));
    EXPECT_TRUE(items[i]->gameObject().activeInHierarchy());
  }
  // Compares pointers, so the item must show the very picture object from the list, not an equal
  // copy.
  EXPECT_EQ(items[0]->_lang->texture, first.banner);
  EXPECT_EQ(items[2]->_lang->texture, second.banner);
}

TEST_F(MoreAppsViewTest, EveryUpdateRebuildsTheListAndNoItemOfAnEarlierOneRemains) {
  popup->SetActive(true);
  std::vector<engine::Ref<MoreApp>> earlier;
  // The lengths both shrink and grow, so leftovers of a longer list and missing items of a longer
  // one would both be noticed.
  for (size_t n : {3u, 1u, 4u, 2u}) {
    // Collected before the update replaces them. The references add up over the rounds: 0, 3, 4,
    // then 8 items that must all be gone after the frame.
    for (MoreApp* item : Items()) earlier.emplace_back(item);
    std::vector<Banners> list;
    for (size_t i = 0; i < n; ++i) list.push_back(Picture("https://app" + std::to_string(i)));
    manager->SetBannersToView(list);
    size_t shown = 0;  // in the frame of the update, only the new items take part
    // Counts active children only, because replaced items may stay in the holder until the frame
    // ends. Going from 3 to 1, the count must be 1 at once.
    for (Object* child : holder->children()) shown += child->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, n);
    Frame();
    ASSERT_EQ(Items().size(), n);
    ASSERT_EQ(HolderChildren().size(), n);
    for (const auto& old : earlier) EXPECT_FALSE(old) << "an item of an earlier list is still there";
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(Items()[i]->banner()->action, "https://app" + std::to_string(i));
  }
  // Four rebuilds must leave a single subscription; a second one would build the list twice per
  // update.
  EXPECT_EQ(manager->OnBannersToViewUpdated.Count(), 1u);

  // Hidden, the view does not follow the list; the next show builds it from the list of that moment.
  popup->SetActive(false);
  // Hiding the pop-up removes its subscription, so the update below does not reach it.
  EXPECT_EQ(manager->OnBannersToViewUpdated.Count(), 0u);
  manager->SetBannersToView({Picture("https://late")});
  Frame();
  // Still the two items of the last list in the loop, although the manager's list now has one
  // entry.
  EXPECT_EQ(Items().size(), 2u);
  popup->SetActive(true);
  Frame();
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(HolderChildren().size(), 1u);
  EXPECT_EQ(Items()[0]->banner()->action, "https://late");
  EXPECT_EQ(manager->OnBannersToViewUpdated.Count(), 1u);
}

TEST_F(MoreAppsViewTest, LoaderItemsShowNoShadowAndOpenNothingPictureItemsOpenTheirLink) {
  popup->SetActive(true);
  // One entry for each case: a web link, a loader, a picture with an empty link, a refused scheme
  // and a store link. Indexes 0 and 1 are used below.
  manager->SetBannersToView({Picture("https://shop.example/app"), Loader(), Picture(""), Picture("javascript:alert(1)"),
                             Picture("market://details?id=x")});
  std::vector<MoreApp*> items = Items();
  ASSERT_EQ(items.size(), 5u);

  MoreApp* loader = items[1];
  EXPECT_TRUE(loader->_loader->activeSelf());
  EXPECT_FALSE(loader->_lang->enabled());
  EXPECT_FALSE(ShadowOf(loader)->enabled());
  EXPECT_FALSE(Press(loader)->isShadowOn());
  // The loader item holds no banner, so a click on it has no link to open.
  EXPECT_FALSE(loader->banner().has_value());

  MoreApp* picture = items[0];
  EXPECT_FALSE(picture->_loader->activeSelf());
  EXPECT_TRUE(picture->_lang->enabled());
  EXPECT_TRUE(ShadowOf(picture)->enabled());

  // Created before the clicks so that it catches the refusal message.
  engine::LogCapture log;
  for (MoreApp* item : items) item->Clicked();
  // Five clicks give two links, in click order. The loader, the empty link and the javascript link
  // add nothing, and just the last of these is checked in the log.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://shop.example/app", "market://details?id=x"}));
  EXPECT_TRUE(log.Contains("URL refused: javascript:alert(1)"));
}

TEST_F(MoreAppsViewTest, PressesMoveTheItemAndAPressCutShortByClosingLeavesNoOffset) {
  popup->SetActive(true);
  manager->SetBannersToView({Picture("https://a"), Loader()});
  MoreApp* picture = Items()[0];
  MoreApp* loader = Items()[1];
  MoreAppTransformBtn* press = Press(picture);
  const engine::Vector3 start = press->startPos();
  // The 40 comes from the template's card, so the item made from it kept the card's position.
  EXPECT_EQ(start.y, 40);

  // Down adds its offset to the start and hides the shadow: 40 - 15 = 25. Up(15) brings the card
  // back to 40 and shows the shadow again.
  press->Down(-15);
  EXPECT_EQ(picture->_transformBtn->gameObject().GetComponent<engine::RectTransform>()->localPosition().y, 25);
  EXPECT_FALSE(ShadowOf(picture)->enabled());
  press->Up(15);
  EXPECT_EQ(press->gameObject().GetComponent<engine::RectTransform>()->localPosition(), start);
  EXPECT_TRUE(ShadowOf(picture)->enabled());

  // The release must not simply switch the shadow on: a loader had none before the press and has
  // none after it.
  Press(loader)->Down(-15);
  Press(loader)->Up(15);
  EXPECT_FALSE(ShadowOf(loader)->enabled());

  // Pressed, then the pop-up closes before the release: the item returns to its place at once, and the
  // next opening has new items in place with their shadows.
  press->Down(-15);
  Press(loader)->Down(-15);
  // No Up and no Frame follow, so closing itself has to undo both presses. The items still exist
  // while the pop-up is hidden, which is why their positions can be read here.
  popup->SetActive(false);
  EXPECT_EQ(press->gameObject().GetComponent<engine::RectTransform>()->localPosition(), start);
  EXPECT_TRUE(ShadowOf(picture)->enabled());
  EXPECT_FALSE(ShadowOf(loader)->enabled());
  // Opening again replaces the items, so picture, loader and press must not be dereferenced from
  // here on; the check below compares the address only.
  popup->SetActive(true);
  Frame();
  ASSERT_EQ(Items().size(), 2u);
  EXPECT_NE(Items()[0], picture);
  EXPECT_EQ(Press(Items()[0])->gameObject().GetComponent<engine::RectTransform>()->localPosition(), start);
  EXPECT_TRUE(ShadowOf(Items()[0])->enabled());
  // The new loader is checked as well, since its predecessor was also held down when the pop-up
  // closed.
  EXPECT_EQ(Press(Items()[1])->gameObject().GetComponent<engine::RectTransform>()->localPosition(), start);
}

}  // namespace
