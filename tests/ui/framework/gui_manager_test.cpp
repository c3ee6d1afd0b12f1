#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/log.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/gui_manager.h"
#include "ui/framework/page.h"

using namespace engine;

namespace {
class TestPage : public ComponentT<TestPage, Page> {
 public:
  int backs = 0;
  void BackBtn() override { ++backs; }
};

class GUIManagerTest : public FrameworkTest {
 protected:
  // Canvas / GUI (switcher) / Holder / pages A (shown), B (hidden), then six overlays; the blocker
  // sits beside the holder.
  void Build(int width = 1080, int height = 1920, int speed = 2) {
    Object* canvas = CanvasRoot(width, height);
    Object* gui = UiObject("GUI", canvas);
    holder = UiObject("Holder", gui);
    a = UiObject("A", holder)->AddComponent<TestPage>();
    b = UiObject("B", holder, false)->AddComponent<TestPage>();
    for (int i = 0; i < 6; ++i) UiObject("Overlay" + std::to_string(i), holder);
    blocker = UiObject("Blocker", gui, false);
    gm = gui->AddComponent<GUIManager>();
    gm->inputBlock = blocker;
    gm->pagesHolder = holder;
    gm->startPage = a;
    gm->animationSpeed = speed;
    Frame();
  }
  float X(Page* p) { return p->GetComponent<RectTransform>()->position().x; }
  int FramesUntilIdle(int limit = 600) {
    int n = 0;
    while (gm->animate && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }

  Object* holder = nullptr;
  Object* blocker = nullptr;
  TestPage* a = nullptr;
  TestPage* b = nullptr;
  GUIManager* gm = nullptr;
};
}  // namespace

TEST_F(GUIManagerTest, StartShowsTheStartPageWithTheSwitchersHandler) {
  Build();
  EXPECT_EQ(gm->currentPage.get(), a);
  EXPECT_TRUE(a->isLoaded);
  EXPECT_EQ(a->OnChangePage.Count(), 1u);
  EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(GUIManagerTest, NoneChangeCompletesAtTheNextStepWithoutMovingTheShownPage) {
  Build();
  a->ChangePage("B", AnimationDirection::NONE);
  EXPECT_TRUE(gm->animate);
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(X(b), 540.0f);  // placed on its destination at once
  EXPECT_FALSE(a->isLoaded);
  EXPECT_FALSE(b->isLoaded);

  Frame();
  EXPECT_FALSE(gm->animate);
  EXPECT_EQ(gm->currentPage.get(), b);
  EXPECT_TRUE(b->isLoaded);
  EXPECT_EQ(b->previousPage, "A");
  EXPECT_FLOAT_EQ(X(a), 540.0f);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(blocker->activeSelf());
  // Only the shown page carries the switcher's handler.
  EXPECT_EQ(a->OnChangePage.Count(), 0u);
  EXPECT_EQ(b->OnChangePage.Count(), 1u);
}

TEST_F(GUIManagerTest, SlideLastsAboutOneOverSpeedForAnyScreenWidth) {
  struct Case {
    int width, height, speed;
  };
  for (Case c : {Case{1080, 1920, 2}, Case{720, 1280, 2}, Case{1440, 2560, 4}, Case{480, 1920, 1}}) {
    SCOPED_TRACE(c.width);
    scene.Destroy(scene.Find("Canvas", true));
    Frame();
    Build(c.width, c.height, c.speed);
    const float x0 = c.width / 2.0f;
    a->ChangePage("B", AnimationDirection::LEFT);
    EXPECT_FLOAT_EQ(X(b), 3 * x0);
    Frame();
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_LT(X(a), x0);  // the shown page leaves to the left
    // Frames of movement until the next page lands, then one step that ends the slide.
    int frames = 1;
    while (std::fabs(X(b) - x0) > 0.1f && frames < 600) {
      Frame();
      ++frames;
    }
    EXPECT_NEAR(frames, 60.0 / c.speed, 1.0);
    EXPECT_TRUE(gm->animate);
    Frame();
    EXPECT_FALSE(gm->animate);
    EXPECT_FLOAT_EQ(X(b), x0);
    EXPECT_NEAR(X(a), -x0, 0.2f);  // not snapped, retired where the last step left it
    EXPECT_FALSE(a->gameObject().activeSelf());

    // And back to the right.
    b->ChangePage("A", AnimationDirection::RIGHT);
    EXPECT_FLOAT_EQ(X(a), -x0);
    EXPECT_NEAR(FramesUntilIdle(), 60.0 / c.speed + 1, 1.0);
    EXPECT_EQ(gm->currentPage.get(), a);
    EXPECT_EQ(a->previousPage, "B");
  }
}

TEST_F(GUIManagerTest, APageAskingForItselfIsReplacedByACopyNamedExactly) {
  Build();
  Ref<Object> old = &a->gameObject();
  a->ChangePage("A", AnimationDirection::LEFT);
  TestPage* copy = static_cast<TestPage*>(gm->nextPage.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, a);
  EXPECT_EQ(copy->gameObject().name(), "A");
  EXPECT_EQ(copy->gameObject().parent(), holder);
  // Appended after the six overlays, then moved below them.
  EXPECT_EQ(copy->gameObject().GetSiblingIndex(), 2);
  EXPECT_EQ(copy->OnChangePage.Count(), 0u);

  FramesUntilIdle();
  Frame();  // the old object goes at the end of the frame that retired it
  EXPECT_FALSE(old);
  EXPECT_EQ(gm->currentPage.get(), copy);
  EXPECT_EQ(copy->previousPage, "A");
  EXPECT_TRUE(copy->isLoaded);
  EXPECT_EQ(gm->FindChildObjects("A").size(), 1u);
  // The copy works as the page: it can move on, and B remembers it by name.
  copy->ChangePage("B", AnimationDirection::NONE);
  Frame();
  EXPECT_EQ(gm->currentPage.get(), b);
  EXPECT_EQ(b->previousPage, "A");
  EXPECT_FALSE(copy->gameObject().activeSelf());
}

TEST_F(GUIManagerTest, BackKeyReachesOnlyTheLoadedShownPage) {
  Build();
  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_EQ(a->backs, 1);

  a->ChangePage("B", AnimationDirection::LEFT);
  TapNextFrame(KeyCode::Escape);
  Frame();  // during the slide nobody is loaded
  EXPECT_EQ(a->backs, 1);
  EXPECT_EQ(b->backs, 0);
  FramesUntilIdle();
  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_EQ(a->backs, 1);
  EXPECT_EQ(b->backs, 1);

  // Elsewhere than on Android the back key does nothing.
  Application::SetPlatform(RuntimePlatform::LinuxPlayer);
  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_EQ(b->backs, 1);
}

TEST_F(GUIManagerTest, MissingPageIsLoggedAndNothingChanges) {
  Build();
  LogCapture cap;
  a->ChangePage("NAUKA", AnimationDirection::LEFT);
  EXPECT_EQ(cap.Count("NAUKA nie istnieje"), 1u);
  EXPECT_FALSE(gm->animate);
  EXPECT_TRUE(a->isLoaded);
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_EQ(gm->currentPage.get(), a);
  // A page without handlers asks in vain.
  b->ChangePage("A", AnimationDirection::LEFT);
  EXPECT_FALSE(gm->animate);
}

TEST_F(GUIManagerTest, SlideEndIsDecidedByXAloneAndTheNextPageIsSnapped) {
  Build();
  a->ChangePage("B", AnimationDirection::NONE);
  gm->nextPageDestination.y += 500;
  Frame();
  EXPECT_FALSE(gm->animate);
  EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->position().y, 960.0f + 500);
}

TEST_F(GUIManagerTest, PagesDestroyedDuringTheSlide) {
  Build();
  // The incoming page goes: the shown page stays, loaded and listened to.
  a->ChangePage("B", AnimationDirection::LEFT);
  Frame();
  scene.Destroy(&b->gameObject());
  Frame(3);
  EXPECT_FALSE(gm->animate);
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_TRUE(a->isLoaded);
  EXPECT_EQ(gm->currentPage.get(), a);
  EXPECT_EQ(a->OnChangePage.Count(), 1u);

  // The outgoing page goes: the incoming one still arrives and becomes the shown page.
  a->ChangePage("A", AnimationDirection::LEFT);
  Page* copy = gm->nextPage.get();
  Frame();
  scene.Destroy(&a->gameObject());
  FramesUntilIdle();
  Frame();
  EXPECT_EQ(gm->currentPage.get(), copy);
  EXPECT_TRUE(copy->isLoaded);
  EXPECT_FALSE(blocker->activeSelf());
}

// The app's step before every change (it asks for the advert banner) is a hook the scene gives the
// switcher: it runs first, once per change, also for a page asking for itself and for a page that is
// missing.
TEST_F(GUIManagerTest, TheHookRunsBeforeEveryChange) {
  Build();
  std::vector<std::string> seen;
  gm->beforePageChange = [&] { seen.push_back(gm->animate ? "sliding" : "still"); };
  a->ChangePage("B", AnimationDirection::LEFT);
  FramesUntilIdle();
  b->ChangePage("B", AnimationDirection::NONE);
  FramesUntilIdle();
  gm->currentPage->ChangePage("Missing", AnimationDirection::RIGHT);
  EXPECT_EQ(seen, (std::vector<std::string>{"still", "still", "still"}));
}
