// The theme keeps text readable and touch targets large on the pages a child opens.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "scene/theme.h"
#include "ui/practice/learn.h"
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

namespace {
std::string Hex(engine::Color c) {
  char buf[8];
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}
}  // namespace

// Graphics that carry meaning need 3:1: an empty star's outline against what it sits on (the cards and
// the page), a full star's face against an empty one's.
TEST(Theme, StarsStandOutAtThreeToOne) {
  const engine::Color lessonTint = engine::ColorUtility::ParseHtmlString(Learn::kEmptyStarTint).value();
  const struct {
    const char* what;
    engine::Color a, b;
  } pairs[] = {
      {"empty star's outline on a card", th::kStarEmptyEdge, th::kCard},
      {"empty star's outline on the page", th::kStarEmptyEdge, th::kBackground},
      {"full star against an empty one", th::kStarFull, th::kStarEmpty},
      {"full star against the lesson's tinted empty one", th::kStarFull, th::kStarEmpty * lessonTint},
      {"full star's outline on a card", th::kStarFullEdge, th::kCard},
  };
  for (const auto& p : pairs) EXPECT_GE(th::ContrastRatio(p.a, p.b), 3.0) << p.what;
}

// The star pictures are painted in the theme's star colours only, so the ratios above are the ones drawn.
TEST(Theme, StarPicturesUseTheThemesStarColours) {
  const std::set<std::string> allowed = {Hex(th::kStarFull), Hex(th::kStarFullEdge), Hex(th::kStarEmpty),
                                         Hex(th::kStarEmptyEdge)};
  for (const char* name : {"star_empty", "star_half", "star_full"}) {
    std::ifstream in(th::AssetPath(std::string("pictures/") + name + ".svg"));
    ASSERT_TRUE(in) << name;
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex colour("#[0-9a-fA-F]{6}\\b");
    int found = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), colour); it != std::sregex_iterator(); ++it, ++found) {
      std::string c = it->str();
      for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_TRUE(allowed.count(c)) << name << " paints " << c;
    }
    EXPECT_GT(found, 0) << name;
  }
}

TEST_F(AppSceneTest, EveryButtonOfTheBuiltPagesIsAtLeastTheMinimumTarget) {
  for (engine::Object* page : Find("Canvas/GUI/Pages")->children()) {
    for (engine::Button* b : page->GetComponentsInChildren<engine::Button>(true)) {
      // The one exception: the cells of the whole grid, thirteen across the canvas.
      if (page->name() == "SIATKA" && b->gameObject().name().rfind("Cell ", 0) == 0) continue;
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

// A white button on a white card (the dialogs' "No", "Keep", "Continue") has an outline that shows on
// the card at 3:1; the soft shadow below it alone is too faint.
TEST_F(AppSceneTest, WhiteButtonsOnWhiteCardsAreOutlined) {
  int checked = 0;
  for (engine::Object* page : Find("Canvas/GUI/Pages")->children()) {
    for (engine::Button* b : page->GetComponentsInChildren<engine::Button>(true)) {
      auto* face = dynamic_cast<engine::Image*>(b->targetGraphic.value().get());
      engine::Object* parent = b->gameObject().parent();
      auto* card = parent ? parent->GetComponent<engine::Image>() : nullptr;
      if (!face || !card || face->color.value() != th::kCard || card->color.value() != th::kCard) continue;
      ++checked;
      engine::Object* edge = b->gameObject().FindChild("Edge");
      ASSERT_NE(edge, nullptr) << b->gameObject().Path();
      EXPECT_GE(th::ContrastRatio(edge->GetComponent<engine::Image>()->color.value(), th::kCard), 3.0)
          << b->gameObject().Path();
    }
  }
  EXPECT_GT(checked, 0);
}
