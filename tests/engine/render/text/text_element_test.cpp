// The UI text element with the text layout: right-to-left labels go to the right of their rectangle.
#include <gtest/gtest.h>

#include "engine/render/offscreen_backend.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class TextElementTest : public uitest::UiFixture {
 protected:
  // Dark pixels in world coordinates (y up) of a shot.
  int Ink(int x0, int x1, int y0, int y1) {
    auto p = RenderOffscreen(UiSystem::Instance(), scene, 1080, 1920);
    EXPECT_TRUE(p.has_value());
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += p->GetPixel(x, p->height() - 1 - y).r < 128;
    return ink;
  }
};

TEST_F(TextElementTest, ArabicLabelAlignedLeftGoesRightUnlessTheElementSaysOtherwise) {
  Text* t = nullptr;
  Load([&](Object* c) {
    ui::Stretch(ui::CreateImage(c, "Back", Color::white())->rectTransform());
    // "Times tables": the rectangle spans x 140..940, y 860..1060.
    t = ui::CreateText(c, "Label", "\u062C\u062F\u0648\u0644 \u0627\u0644\u0636\u0631\u0628", 60, {800, 200});
    t->color = Color::black();
    t->alignment = TextAnchor::UpperLeft;
  });
  Frame();
  EXPECT_EQ(Ink(140, 500, 860, 1060), 0);
  EXPECT_GT(Ink(640, 940, 960, 1060), 100);
  t->rightToLeftAlignsRight = false;
  EXPECT_GT(Ink(140, 500, 960, 1060), 100);
  EXPECT_EQ(Ink(640, 940, 860, 1060), 0);
  t->rightToLeftAlignsRight = true;
  t->SetText("Tabliczka");  // left-to-right text keeps the left alignment
  EXPECT_GT(Ink(140, 500, 960, 1060), 100);
  EXPECT_EQ(Ink(640, 940, 860, 1060), 0);
}

}  // namespace
