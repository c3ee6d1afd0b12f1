// The font cache opens each font file once and draws every size of it through that one font object.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/text/font_cache.h"
#include "engine/render/text/layout.h"

namespace engine::text {
namespace {

TEST(FontCacheTest, SizesOfOneFileShareOneOpenFontAndKeepTheirOwnMetrics) {
  FontCache& cache = FontCache::Instance();
  cache.CloseAll();
  Face* small = cache.Get("Noto Sans", 20, false);
  ASSERT_NE(small, nullptr) << "Noto Sans is not installed";
  const int smallAscent = small->ascent();
  const int smallWidth = small->Width("Hello", "Latn", false);
  Face* large = cache.Get("Noto Sans", 40, false);
  Face* bold = cache.Get("Noto Sans", 40, true);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(cache.openFaces(), 3u);
  EXPECT_EQ(cache.openFiles(), 2u);  // regular and bold are two files; the sizes share one

  EXPECT_NEAR(large->ascent(), 2 * smallAscent, 2);
  EXPECT_NEAR(large->Width("Hello", "Latn", false), 2 * smallWidth, 3);
  // After the large size was set on the shared font, the small face still measures and draws small.
  EXPECT_NEAR(small->Width("Hello Hello", "Latn", false), 2 * smallWidth + small->Width(" ", "Latn", false), 3);
  LayoutOptions o;
  o.pixelSize = 20;
  Layout drawnSmall = LayOut("Hello", o);
  o.pixelSize = 40;
  Layout drawnLarge = LayOut("Hello", o);
  o.pixelSize = 20;
  Layout drawnSmallAgain = LayOut("Hello", o);
  EXPECT_EQ(drawnSmall.height, drawnSmallAgain.height);
  EXPECT_EQ(drawnSmall.width, drawnSmallAgain.width);
  EXPECT_GT(drawnLarge.width, drawnSmall.width * 1.8f);
  EXPECT_EQ(cache.openFiles(), 2u);
  cache.CloseAll();
  EXPECT_EQ(cache.openFiles(), 0u);
}

}  // namespace
}  // namespace engine::text
