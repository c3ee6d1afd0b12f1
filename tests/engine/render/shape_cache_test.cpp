// Rounded shapes: drawn once per size, radius and colour, shared while held.
#include <gtest/gtest.h>

#include "engine/render/shape_cache.h"

namespace {
// Equal rounded shapes are drawn once and shared; another size, radius or colour is another picture,
// and a shape nobody holds is drawn again.
TEST(ShapeCacheTest, EqualRoundedShapesAreDrawnOnceAndShared) {
  using engine::RoundedRectPicture;
  size_t before = engine::RoundedRectsDrawn();
  engine::PicturePtr a = RoundedRectPicture(120, 80, 20);
  engine::PicturePtr b = RoundedRectPicture(120, 80, 20);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(engine::RoundedRectsDrawn(), before + 1);
  EXPECT_NE(RoundedRectPicture(120, 80, 21), a);
  EXPECT_NE(RoundedRectPicture(121, 80, 20), a);
  engine::PicturePtr red = RoundedRectPicture(120, 80, 20, {255, 0, 0, 255});
  EXPECT_NE(red, a);
  EXPECT_EQ(red->GetPixel(60, 40), (engine::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(a->GetPixel(0, 0).a, 0);  // the corner is cut off
  EXPECT_EQ(engine::RoundedRectsDrawn(), before + 4);
  EXPECT_EQ(RoundedRectPicture(0, 80, 20), nullptr);
  a.reset();
  b.reset();
  EXPECT_TRUE(RoundedRectPicture(120, 80, 20));
  EXPECT_EQ(engine::RoundedRectsDrawn(), before + 5);
}
}  // namespace
