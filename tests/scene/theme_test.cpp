// The theme keeps text readable and touch targets large on the pages a child opens.
#include <tuple>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scene/theme.h"
#include "tests/scene/app_scene_fixture.h"

namespace th = app::theme;

TEST(Theme, TextColoursReadOnTheirBackgroundsAtFourAndAHalfToOne) {
  const struct {
    const char* what;
    engine::Color text, background;
  } pairs[] = {
      {"ink on page", th::kInk, th::kBackground},
      {"soft ink on page", th::kInkSoft, th::kBackground},
      {"ink on sunny button", th::kInk, th::kSunny},
      {"white on right", th::kOnAccent, th::kRight},
      {"white on wrong", th::kOnAccent, th::kWrong},
      {"white on multiplication", th::kOnAccent, th::ForMode(Mode::MULTIPLICATION).accent},
      {"white on division", th::kOnAccent, th::ForMode(Mode::DIVISION).accent},
      {"multiplication title on page", th::ForMode(Mode::MULTIPLICATION).accent, th::kBackground},
      {"division title on page", th::ForMode(Mode::DIVISION).accent, th::kBackground},
      {"ink on multiplication panel", th::kInk, th::ForMode(Mode::MULTIPLICATION).light},
      {"ink on division panel", th::kInk, th::ForMode(Mode::DIVISION).light},
  };
  for (const auto& p : pairs) EXPECT_GE(th::ContrastRatio(p.text, p.background), 4.5) << p.what;
  EXPECT_NEAR(th::ContrastRatio(engine::Color::black(), engine::Color::white()), 21, 1e-9);
}

TEST_F(AppSceneTest, EveryButtonOfTheBuiltPagesIsAtLeastTheMinimumTarget) {
  for (engine::Object* page : Find("Canvas/GUI/Pages")->children()) {
    for (engine::Button* b : page->GetComponentsInChildren<engine::Button>(true)) {
      const engine::Rect r = b->GetComponent<engine::RectTransform>()->rect();
      EXPECT_GE(r.width, th::kMinTarget) << b->gameObject().Path();
      EXPECT_GE(r.height, th::kMinTarget) << b->gameObject().Path();
    }
  }
}

TEST(Theme, RoundedRectanglesAreOpaqueInsideAndClearInTheirCorners) {
  for (auto [w, h, r] : {std::tuple{860, 180, 36}, std::tuple{140, 140, 70}, std::tuple{57, 31, 10}}) {
    engine::PicturePtr p = th::RoundedRect(w, h, r);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width(), w);
    ASSERT_EQ(p->height(), h);
    EXPECT_EQ(p->GetPixel(w / 2, h / 2).a, 255);
    EXPECT_EQ(p->GetPixel(w / 2, 0).a, 255);      // the middle of the top edge
    EXPECT_EQ(p->GetPixel(0, h / 2).a, 255);      // the middle of the left edge
    EXPECT_EQ(p->GetPixel(w - 1, h / 2).a, 255);  // the middle of the right edge
    for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}}) {
      EXPECT_EQ(p->GetPixel(x, y).a, 0) << w << "x" << h << " corner " << x << "," << y;
    }
    // Mirror images across both axes.
    for (int y = 0; y < h; y += 7)
      for (int x = 0; x < w; x += 5) {
        ASSERT_EQ(p->GetPixel(x, y).a, p->GetPixel(w - 1 - x, y).a) << x << "," << y;
        ASSERT_EQ(p->GetPixel(x, y).a, p->GetPixel(x, h - 1 - y).a) << x << "," << y;
      }
    EXPECT_EQ(th::RoundedRect(w, h, r), p);  // shared per size
  }
}
