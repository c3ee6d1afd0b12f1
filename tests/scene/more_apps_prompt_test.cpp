// The more-apps pop-up in the app's scene, on the main menu and on the language screen: its button
// opens it with one item per banner to show, and the back key closes only the pop-up; the list scrolls
// and its stored pictures are decoded only near the visible part.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/input_feed.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/runtime/task_worker.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "promo/banner_catalog.h"
#include "promo/banners_manager.h"
#include "promo/more_app.h"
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
  engine::Rect WorldRect(const std::string& path) const {
    return Find(path)->GetComponent<engine::RectTransform>()->worldRect();
  }
  // A finger pressed at `from`, moved to `to` over ten frames and lifted, through the real input path.
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    if (!m_hooked) {
      loop.AddBeginFrameHook([this] {
        if (m_next) m_next();
        m_next = nullptr;
      });
      m_hooked = true;
    }
    m_next = [from] { engine::InputFeed::PointerButton(from, true); };
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      engine::Vector2 at{from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10};
      m_next = [at] { engine::InputFeed::PointerMove(at); };
      Frames(1);
    }
    m_next = [to] { engine::InputFeed::PointerButton(to, false); };
    Frames(2);
  }
  // Opens the menu's pop-up with `n` banners once the offline start-up has settled.
  void OpenWith(size_t n) {
    BannersManager* banners = BannersManager::Instance();
    for (int i = 0; i < 600 && banners->bannersManagerStatus() == ConnectionStatus::INITIALIZING; ++i) Frames(1);
    std::vector<Banners> list;
    for (size_t i = 0; i < n; ++i)
      list.push_back({std::make_shared<const engine::Picture>(60, 24, engine::Rgba{0, 0, 200, 255}), "https://a"});
    banners->SetBannersToView(list);
    Tap("Canvas/GUI/Pages/START/bottomBtns/MoreApps");
    Frames(3);
  }
  static constexpr const char* kList = "Canvas/GUI/Pages/START/moreAppPrompt/Panel/Scroll";

 private:
  std::function<void()> m_next;
  bool m_hooked = false;
};

// Frames laid out and drawn offscreen, so that rectangles and hit tests are those of the screen.
class MoreAppsListTest : public MoreAppsPromptTest {
 protected:
  void BeforeLoad() override { keys.drawTo = &screen; }
  void TearDown() override {
    keys.drawTo = nullptr;
    MoreAppsPromptTest::TearDown();
  }
  engine::RecordingRenderTarget recording;
  engine::OffscreenBackend screen{&engine::UiSystem::Instance(), true, 1080, 1920, &recording};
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
  ASSERT_EQ(banners->bannersType(), BannersType::DEFAULT);             // offline: the built-in list is in use
  EXPECT_TRUE(Find("Canvas/GUI/Pages/START/bottomBtns/MoreApps")->activeSelf());
  banners->SetDefaultAndroidBanners({});
  banners->SwitchOff();
  EXPECT_FALSE(Find("Canvas/GUI/Pages/START/bottomBtns/MoreApps")->activeSelf());
  EXPECT_FALSE(Find("Canvas/GUI/Pages/JĘZYKI/MoreApps")->activeSelf());
  EXPECT_TRUE(Find("Canvas/GUI/Pages/START/bottomBtns/Share")->activeSelf());  // the built-in text remains
}

// A drag that starts in the gap between two items, or on the bar, scrolls the list; the bar shows only
// when the items do not fit, and one drag of it reaches the end of a long list.
TEST_F(MoreAppsListTest, TheWholeListTakesDragsAndALongListHasABarThatReachesItsEnd) {
  OpenWith(3);
  const std::string holder = std::string(kList) + "/Viewport/Holder";
  const engine::Rect first = WorldRect(holder + "/MoreApp 0"), second = WorldRect(holder + "/MoreApp 1");
  ASSERT_GT(first.y, second.yMax() + 20) << first.y << " " << first.height << " " << second.y << " " << second.height;
  const engine::Vector2 gap{first.center().x, (first.y + second.yMax()) / 2};
  const float top = WorldRect(holder).yMax();
  Drag(gap, {gap.x, gap.y + 100});
  EXPECT_NEAR(WorldRect(holder).yMax() - top, 100, 2) << "a drag from the gap between two items";
  EXPECT_TRUE(Find(std::string(kList) + "/Scrollbar")->activeInHierarchy());
  Back();

  OpenWith(2);  // two items fit: no bar
  EXPECT_FALSE(Find(std::string(kList) + "/Scrollbar")->activeInHierarchy());
  Back();

  OpenWith(40);
  auto* scroll = Find(kList)->GetComponent<engine::ScrollRect>();
  ASSERT_TRUE(Find(std::string(kList) + "/Scrollbar")->activeInHierarchy());
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  const engine::Rect handle = WorldRect(std::string(kList) + "/Scrollbar/Handle");
  const engine::Rect track = WorldRect(std::string(kList) + "/Scrollbar");
  EXPECT_LT(handle.height, track.height / 10);  // the visible share of forty items
  Drag(handle.center(), {handle.center().x, track.y});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  const engine::Rect last = WorldRect(holder + "/MoreApp 39"), view = WorldRect(std::string(kList) + "/Viewport");
  EXPECT_GE(last.y, view.y - 1);
  EXPECT_LE(last.yMax(), view.yMax() + 1);
}

// A device that downloaded twelve large banners earlier (a cached catalogue and its default pictures):
// the start-up keeps none of them decoded, the open pop-up decodes those near the visible part at the
// size a card is drawn at, scrolling moves that set along, and closing lets every picture go.
class MoreAppsStoredPicturesTest : public MoreAppsListTest {
 protected:
  static constexpr int kApps = 12, kSide = 1200;
  void BeforeLoad() override {
    MoreAppsListTest::BeforeLoad();
    BannerInfo catalogue;
    catalogue.cacheId = "stored";
    const std::vector<uint8_t> png = engine::Picture(kSide, kSide, engine::Rgba{0, 90, 200, 255}).EncodePng();
    for (int i = 0; i < kApps; ++i) {
      LangBanners app;
      app.Add("*", Banner{"http://127.0.0.1:9/" + std::to_string(i) + ".png", "https://app" + std::to_string(i)});
      catalogue.list.push_back(app);
      const std::filesystem::path folder = std::filesystem::path(dir.path()) / std::to_string(i);
      std::filesystem::create_directories(folder);
      std::ofstream(folder / "default.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    std::ofstream(std::filesystem::path(dir.path()) / "banners.txt") << promo::FormatBannerInfo(catalogue);
  }
  std::vector<MoreApp*> ShownItems() const {
    std::vector<MoreApp*> out;
    for (const auto& ref : Prompt("START")->GetComponent<MoreAppsView>()->instantiatedMoreApps())
      out.push_back(ref.get());
    return out;
  }
  static engine::PicturePtr Texture(MoreApp* item) { return item->_lang->texture.value(); }
  // Frames until the picture worker has nothing left and its results are in.
  void SettlePictures() {
    for (int i = 0; i < 4; ++i) {
      engine::TaskWorker::Pictures().WaitIdle();
      Frames(2);
    }
  }
};

TEST_F(MoreAppsStoredPicturesTest, PicturesAreDecodedScaledNearTheVisiblePartOnlyAndGoWhenTheViewCloses) {
  BannersManager* banners = BannersManager::Instance();
  for (int i = 0; i < 600 && banners->bannersManagerStatus() == ConnectionStatus::INITIALIZING; ++i) Frames(1);
  ASSERT_EQ(banners->BannersToView().size(), size_t(kApps));
  for (const Banners& b : banners->BannersToView()) {
    EXPECT_TRUE(!b.banner || (b.banner->width() <= 840 && b.banner->height() <= 336))
        << "the list to show holds a picture of " << b.banner->width() << " x " << b.banner->height();
  }

  Tap("Canvas/GUI/Pages/START/bottomBtns/MoreApps");
  SettlePictures();
  std::vector<MoreApp*> items = ShownItems();
  ASSERT_EQ(items.size(), size_t(kApps));
  std::vector<std::weak_ptr<const engine::Picture>> seen;
  auto expectShown = [&](int first, int last, const char* where) {
    for (int i = 0; i < kApps; ++i) {
      engine::PicturePtr t = Texture(items[size_t(i)]);
      if (t) {
        EXPECT_LE(t->width(), 840) << where << i;
        EXPECT_LE(t->height(), 336) << where << i;
        seen.push_back(t);
      }
      if (i >= first && i <= last) {
        EXPECT_NE(t, nullptr) << where << ": item " << i << " in sight has no picture";
      }
    }
  };
  expectShown(0, 2, "open");
  EXPECT_EQ(Texture(items.back()), nullptr) << "the last item, far below, was decoded at once";
  EXPECT_EQ(Texture(items[0])->GetPixel(10, 10), (engine::Rgba{0, 90, 200, 255}));

  auto* scroll = Find(kList)->GetComponent<engine::ScrollRect>();
  scroll->SetVerticalNormalizedPosition(0);
  SettlePictures();
  expectShown(kApps - 3, kApps - 1, "scrolled to the end");
  EXPECT_EQ(Texture(items[0]), nullptr) << "the first item, far above now, kept its picture";

  Back();
  Frames(2);
  EXPECT_FALSE(Prompt("START")->activeInHierarchy());
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_TRUE(seen[i].expired()) << "picture " << i << " of " << seen.size()
                                   << " outlived the view: " << seen[i].use_count();
}

}  // namespace
