// The shared SVG picture cache: pictures decoded ahead on the background thread and handed over, each
// decoded once whoever asks first, failures remembered.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/picture_cache.h"
#include "engine/runtime/main_thread.h"
#include "tests/support/temp_dir.h"

namespace {
using engine::PictureCache;

std::string WriteSvg(const testutil::TempDir& dir, const std::string& name, const char* fill) {
  std::string path = dir / name;
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
                         "height='10' fill='"
                      << fill << "'/></svg>";
  return path;
}

// Prepared pictures are decoded in the background and handed over: asking for them decodes nothing,
// the callback comes on the main thread once all are in, and a second Prepare of them queues nothing.
TEST(PictureCacheTest, PreparedPicturesAreDecodedInTheBackgroundAndHandedOver) {
  testutil::TempDir dir;
  PictureCache cache;
  std::vector<PictureCache::Key> keys = {{WriteSvg(dir, "red.svg", "#ff0000"), 20, 20},
                                         {WriteSvg(dir, "blue.svg", "#0000ff"), 30, 30}};
  engine::MainThread::Clear();
  int done = 0;
  cache.Prepare(keys, [&] { ++done; });
  cache.WaitIdle();
  EXPECT_EQ(done, 0);  // handed to the main thread, not run on the worker
  EXPECT_EQ(engine::MainThread::Drain(), 1u);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(cache.Ready(keys[0]));
  EXPECT_TRUE(cache.Ready(keys[1]));
  engine::PicturePtr red = cache.Get(keys[0]);
  ASSERT_TRUE(red);
  EXPECT_EQ(red->width(), 20);
  EXPECT_EQ(red->GetPixel(10, 10), (engine::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(cache.Get(keys[0]), red);  // shared, not drawn again
  cache.Prepare(keys);
  cache.WaitIdle();
  EXPECT_EQ(cache.counts().inBackground, 2u);
  EXPECT_EQ(cache.counts().byAsker, 0u);
}

// Asking for pictures while they are queued or being decoded in the background never decodes one twice:
// the asker either takes over a queued picture or waits for the one being drawn. The callback still
// comes once every picture is in.
TEST(PictureCacheTest, AskingDuringBackgroundDecodingDecodesEachPictureOnce) {
  testutil::TempDir dir;
  PictureCache cache;
  std::vector<PictureCache::Key> keys;
  for (int i = 0; i < 12; ++i)
    keys.push_back({WriteSvg(dir, "p" + std::to_string(i) + ".svg", "#00ff00"), 200 + i, 200 + i});
  engine::MainThread::Clear();
  int done = 0;
  cache.Prepare(keys, [&] { ++done; });
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    engine::PicturePtr p = cache.Get(*it);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width(), it->width);
  }
  cache.WaitIdle();
  engine::MainThread::Drain();
  EXPECT_EQ(done, 1);
  PictureCache::Counts counts = cache.counts();
  EXPECT_EQ(counts.byAsker + counts.inBackground, keys.size());
}

// A picture that cannot be drawn gives null and its reason, on every ask, without being tried again;
// a picture nobody prepared is decoded by its asker.
TEST(PictureCacheTest, FailuresAreRememberedAndUnpreparedPicturesAreDecodedByTheAsker) {
  testutil::TempDir dir;
  PictureCache cache;
  const PictureCache::Key missing{dir / "missing.svg", 10, 10};
  cache.Prepare({missing});
  cache.WaitIdle();
  for (int i = 0; i < 2; ++i) {
    std::string error;
    EXPECT_EQ(cache.Get(missing, &error), nullptr);
    EXPECT_NE(error.find("missing.svg"), std::string::npos) << error;
  }
  EXPECT_EQ(cache.Get({dir / "missing.svg", 0, 10}), nullptr);  // not drawable at that size
  EXPECT_TRUE(cache.Get({WriteSvg(dir, "late.svg", "#000000"), 10, 10}));
  EXPECT_EQ(cache.counts().inBackground, 1u);
  EXPECT_EQ(cache.counts().byAsker, 2u);
}
}  // namespace
