// The font cache opens each font file once and draws every size of it through that one font object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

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

// Every question and every size a label tries adds widths; over all faces they stay within the cap,
// and a width measured again after the caches started over is the same.
TEST(FontCacheTest, WidthCachesOfAllFacesStayWithinTheirCap) {
  FontCache& cache = FontCache::Instance();
  cache.CloseAll();
  Face* faces[] = {cache.Get("Noto Sans", 30, false), cache.Get("Noto Sans", 31, false),
                   cache.Get("Noto Sans", 32, true)};
  for (Face* f : faces) ASSERT_NE(f, nullptr) << "Noto Sans is not installed";
  const int first = faces[0]->Width("7 x 8 = 56", "Latn", false);
  size_t most = 0;
  for (int i = 0; i < 6000; ++i) {
    const std::string text = std::to_string(i % 300) + " x " + std::to_string(i / 300) + " = ";
    faces[i % 3]->Width(text, "Latn", false);
    most = std::max(most, cache.widthEntries());
  }
  EXPECT_LE(most, 4096u);
  EXPECT_GT(most, 4000u);
  EXPECT_EQ(faces[0]->Width("7 x 8 = 56", "Latn", false), first);
  cache.CloseAll();
  EXPECT_EQ(cache.widthEntries(), 0u);
}

}  // namespace
}  // namespace engine::text
