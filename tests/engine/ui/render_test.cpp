#include <gtest/gtest.h>

#include "engine/render/offscreen_backend.h"
#include "engine/render/picture_tools.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class RenderTest : public uitest::UiFixture {
 protected:
  Picture Shot() {
    auto p = RenderOffscreen(UiSystem::Instance(), scene, 1080, 1920);
    EXPECT_TRUE(p.has_value());
    return p ? std::move(*p) : Picture();
  }
  // Pixel at world coordinates (y up).
  static Rgba At(const Picture& p, int x, int y) { return p.GetPixel(x, p.height() - 1 - y); }
};

TEST_F(RenderTest, ImagesLandOnTheirWorldRectanglesAndLaterSiblingsDrawOver) {
  Load([&](Object* c) {
    auto* red = ui::CreateImage(c, "Red", Color(1, 0, 0), {200, 200});
    ui::Place(red->rectTransform(), {0, 0}, {200, 200});
    auto* blue = ui::CreateImage(c, "Blue", Color(0, 0, 1), {100, 100});
    ui::Place(blue->rectTransform(), {100, 100}, {100, 100});
  });
  Frame();
  Picture p = Shot();
  EXPECT_EQ(At(p, 450, 870), (Rgba{255, 0, 0, 255}));   // red, lower-left part
  EXPECT_EQ(At(p, 630, 1050), (Rgba{0, 0, 255, 255}));  // blue over red's upper-right corner
  EXPECT_EQ(At(p, 435, 960), (Rgba{0, 0, 0, 255}));     // just left of red: clear colour
}

TEST_F(RenderTest, FilledImageShowsOnlyItsFraction) {
  Image* bar = nullptr;
  Load([&](Object* c) {
    bar = ui::CreateImage(c, "Bar", Color(0, 1, 0), {400, 50});
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
  });
  Frame();
  Picture p = Shot();
  // The bar spans x 340..740; a quarter of it is 340..440.
  EXPECT_EQ(At(p, 345, 960).g, 255);
  EXPECT_EQ(At(p, 435, 960).g, 255);
  EXPECT_EQ(At(p, 450, 960).g, 0);
  bar->fillOrigin = static_cast<int>(Image::OriginHorizontal::Right);
  p = Shot();
  EXPECT_EQ(At(p, 345, 960).g, 0);
  EXPECT_EQ(At(p, 735, 960).g, 255);
}

// A flipped picture is drawn mirrored left to right, also when only a part of it is filled.
TEST_F(RenderTest, AFlippedPictureIsDrawnMirrored) {
  Image* image = nullptr;
  Load([&](Object* c) {
    image = ui::CreateImage(c, "Arrow", Color::white(), {200, 100});
    auto picture = std::make_shared<Picture>(2, 1, Rgba{255, 0, 0, 255});
    picture->SetPixel(1, 0, Rgba{0, 0, 255, 255});
    image->sprite = picture;
  });
  Frame();
  // The image spans x 440..640: red on the left half, blue on the right.
  Picture p = Shot();
  EXPECT_EQ(At(p, 450, 960), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(p, 630, 960), (Rgba{0, 0, 255, 255}));
  image->flipHorizontally = true;
  p = Shot();
  EXPECT_EQ(At(p, 450, 960), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(p, 630, 960), (Rgba{255, 0, 0, 255}));
  // Half filled from the right, flipped: the right half shows the mirrored picture's right half (red).
  image->type = Image::Type::Filled;
  image->fillAmount = 0.5f;
  image->fillOrigin = static_cast<int>(Image::OriginHorizontal::Right);
  p = Shot();
  EXPECT_EQ(At(p, 450, 960), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(p, 630, 960), (Rgba{255, 0, 0, 255}));
}

// A turned element turns its children with it about its pivot; plain rectangles and pictures both turn.
TEST_F(RenderTest, RotationTurnsTheElementAndItsChildrenAboutItsPivot) {
  RectTransform* arm = nullptr;
  Load([&](Object* c) {
    auto* red = ui::CreateImage(c, "Arm", Color(1, 0, 0), {400, 40});
    arm = red->rectTransform();
    auto* tip = ui::CreateImage(&red->gameObject(), "Tip", Color::white(), {40, 40});
    tip->sprite = std::make_shared<const Picture>(8, 8, Rgba{0, 0, 255, 255});
    ui::Place(tip->rectTransform(), {180, 0}, {40, 40});
  });
  Frame();
  Picture p = Shot();
  EXPECT_EQ(At(p, 540 + 100, 960), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(p, 540 + 180, 960), (Rgba{0, 0, 255, 255}));
  arm->localRotation = 90;  // anticlockwise: the arm stands up, its tip on top
  Frame();
  p = Shot();
  EXPECT_EQ(At(p, 540 + 100, 960), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(p, 540, 960 + 100), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(p, 540, 960 - 100), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(p, 540, 960 + 180), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(p, 540 + 180, 960), (Rgba{0, 0, 0, 255}));
  arm->localRotation = -90;  // clockwise: the tip below
  Frame();
  p = Shot();
  EXPECT_EQ(At(p, 540, 960 - 180), (Rgba{0, 0, 255, 255}));
}

TEST_F(RenderTest, TextDrawsInsideItsRectangleByAlignmentAndShadowBeneath) {
  Text* t = nullptr;
  Load([&](Object* c) {
    ui::Stretch(ui::CreateImage(c, "Back", Color::white())->rectTransform());
    t = ui::CreateText(c, "Label", "Hello", 60, {800, 200});
    t->color = Color::black();
    t->alignment = TextAnchor::UpperLeft;
  });
  Frame();
  auto inkRows = [&](const Picture& p, int x0, int x1, int y0, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += At(p, x, y).r < 128;
    return ink;
  };
  // The rectangle spans x 140..940, y 860..1060; upper-left text sits in its top-left part.
  Picture p = Shot();
  EXPECT_GT(inkRows(p, 140, 400, 980, 1060), 100);
  EXPECT_EQ(inkRows(p, 600, 940, 860, 1060), 0);
  t->alignment = TextAnchor::LowerRight;
  p = Shot();
  EXPECT_EQ(inkRows(p, 140, 400, 980, 1060), 0);
  EXPECT_GT(inkRows(p, 700, 940, 860, 940), 100);
  // A shadow 20 units down and right draws a second copy.
  auto* sh = t->gameObject().AddComponent<Shadow>();
  sh->effectDistance = {20, -20};
  sh->effectColor = Color(0, 0, 0, 1);
  int before = inkRows(p, 600, 960, 820, 1000);
  EXPECT_GT(inkRows(Shot(), 600, 960, 820, 1000), before + 100);
}

TEST_F(RenderTest, UnchangedFramesAreNotDrawnAgain) {
  Image* img = nullptr;
  Load([&](Object* c) { img = ui::CreateImage(c, "I", Color(1, 0, 0)); });
  Frame(5);
  EXPECT_EQ(recording.draws, 1);
  EXPECT_EQ(recording.presents, 1);
  img->color = Color(0, 1, 0);
  Frame(3);
  EXPECT_EQ(recording.draws, 2);
  img->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(recording.draws, 3);
  EXPECT_TRUE(recording.last.commands.empty());
}

TEST(PictureToolsTest, SvgRasterisesAtTheAskedSizeAndDifferenceCountsPixels) {
  const char* svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
      "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/></svg>";
  auto p = DecodeSvg(svg, 64, 64);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width(), 64);
  EXPECT_EQ(p->height(), 64);
  EXPECT_EQ(p->GetPixel(10, 10), (Rgba{255, 0, 0, 255}));
  EXPECT_FALSE(DecodeSvg("not svg", 10, 10));
  Picture q = *p;
  EXPECT_EQ(PictureDifference(*p, q, 0), 0);
  q.SetPixel(0, 0, {0, 0, 0, 255});
  EXPECT_DOUBLE_EQ(PictureDifference(*p, q, 10), 1.0 / (64 * 64));
  EXPECT_EQ(PictureDifference(*p, Picture(1, 1), 0), 1);
}

}  // namespace
