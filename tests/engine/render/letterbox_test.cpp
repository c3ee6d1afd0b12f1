// The window's arithmetic without a window: the letter-boxed canvas for wide and tall windows, window
// points to world pixels (the bars outside the screen), the opening size, and hit tests that land on
// the control under the mouse after a resize.
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

constexpr int kW = Screen::kReferenceWidth, kH = Screen::kReferenceHeight;

TEST(Letterbox, FitsThePortraitCanvasIntoAnyWindowWithBarsOnTheLongSides) {
  struct Case {
    int width, height;
    Letterbox box;
  } cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},  // the reference itself
      {540, 960, {0, 0, 540, 960}},      // the same shape, smaller
      {1600, 900, {547, 0, 506, 900}},   // wide: bars left and right
      {540, 1400, {0, 220, 540, 960}},   // tall: bars above and below
      {1001, 960, {230, 0, 540, 960}},   // an odd spare pixel goes to the right bar
      {1, 1, {0, 0, 1, 1}},              // never an empty screen
      {0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const Letterbox box = FitLetterbox(c.width, c.height, kW, kH);
    EXPECT_EQ(box, c.box) << c.width << " x " << c.height << ": got " << box.x << "," << box.y << " " << box.width
                          << " x " << box.height;
  }
}

TEST(Letterbox, WindowPointsBecomeWorldPixelsWithTheBarsOutsideTheScreen) {
  const Letterbox wide = FitLetterbox(1600, 900, kW, kH);
  const Vector2 centre = WindowToWorld(wide, {800, 450}, {1, 1});
  EXPECT_NEAR(centre.x, wide.width / 2.0f, 1);
  EXPECT_NEAR(centre.y, wide.height / 2.0f, 1);
  EXPECT_LT(WindowToWorld(wide, {100, 450}, {1, 1}).x, 0);            // the left bar
  EXPECT_GT(WindowToWorld(wide, {1500, 450}, {1, 1}).x, wide.width);  // the right bar
  EXPECT_FLOAT_EQ(WindowToWorld(wide, {800, 0}, {1, 1}).y, 900);      // the top edge, y up
  const Letterbox tall = FitLetterbox(540, 1400, kW, kH);
  EXPECT_GT(WindowToWorld(tall, {270, 100}, {1, 1}).y, tall.height);  // the bar above
  EXPECT_LT(WindowToWorld(tall, {270, 1300}, {1, 1}).y, 0);           // the bar below
  // A high-density screen: two drawable pixels per window point.
  const Letterbox dense = FitLetterbox(3200, 1800, kW, kH);
  const Vector2 p = WindowToWorld(dense, {800, 450}, {2, 2});
  EXPECT_NEAR(p.x, dense.width / 2.0f, 1);
  EXPECT_NEAR(p.y, dense.height / 2.0f, 1);
}

TEST(Letterbox, TheWindowOpensAtASizeThatFitsTheScreen) {
  struct Case {
    int usableWidth, usableHeight;
    WindowSize size;
  } cases[] = {
      {1920, 1040, {526, 936}},  // a desktop screen: 90 % of the height, below the preferred 960
      {2560, 1400, {540, 960}},  // room to spare: the preferred size
      {1280, 720, {364, 648}},   // a small (or scaled high-density) screen
      {400, 2000, {360, 640}},   // a narrow one: 90 % of the width
      {0, 0, {540, 960}},        // unknown: the preferred size
  };
  for (const Case& c : cases) {
    const WindowSize s = InitialWindowSize(c.usableWidth, c.usableHeight, 960, kW, kH);
    EXPECT_EQ(s, c.size) << c.usableWidth << " x " << c.usableHeight << ": got " << s.width << " x " << s.height;
    if (c.usableHeight > 0) {
      EXPECT_LE(s.height, c.usableHeight * 9 / 10);
    }
  }
}

class LetterboxHits : public uitest::UiFixture {};

// After a resize the mouse over a control hits that control, in a wide and in a tall window, and a
// click on a bar hits nothing.
TEST_F(LetterboxHits, TheMouseHitsTheControlUnderItAfterAResize) {
  Load([&](Object* c) {
    for (int i = 0; i < 3; ++i) {
      Button* b = ui::CreateButton(c, "B" + std::to_string(i), "B", {300, 200});
      ui::Place(b->GetComponent<RectTransform>(), {-300.f + 300 * i, 600.f - 600 * i}, {300, 200});
    }
  });
  Frame();
  for (const auto& [ww, wh] : {std::pair{1600, 900}, {540, 1400}, {1080, 1920}}) {
    const Letterbox box = FitLetterbox(ww, wh, kW, kH);
    UiSystem& ui = UiSystem::Instance();
    Screen::SetSize(box.width, box.height);
    ui.Prepare(scene, box.width, box.height);
    for (int i = 0; i < 3; ++i) {
      Object* b = scene.Find("B" + std::to_string(i));
      const Vector2 world = b->GetComponent<RectTransform>()->worldRect().center();
      // Where the window system reports the mouse over that control: window points, y down.
      const Vector2 window{box.x + world.x, box.y + (box.height - world.y)};
      Object* hit = EventSystem::RaycastTop(ui.hitTargets(), WindowToWorld(box, window, {1, 1}));
      ASSERT_TRUE(hit) << ww << " x " << wh << " B" << i;
      EXPECT_TRUE(hit->IsChildOf(*b)) << ww << " x " << wh << " B" << i << " hit " << hit->name();
    }
    EXPECT_EQ(EventSystem::RaycastTop(ui.hitTargets(), WindowToWorld(box, {2, 2}, {1, 1})), nullptr) << ww << " x " << wh;
  }
  Screen::SetSize(kW, kH);
}

}  // namespace
