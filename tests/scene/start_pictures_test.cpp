// The pictures prepared while the window opens are all that the first scene's build and first frames
// ask for: none is decoded on the main thread at start.
#include "tests/scene/app_scene_fixture.h"

namespace {

class StartPicturesTest : public AppSceneTest {
 protected:
  void BeforeLoad() override {
    engine::PictureCache::Shared().Prepare(app::StartPictures());
    engine::PictureCache::Shared().WaitIdle();
    before = engine::PictureCache::Shared().counts();
  }
  engine::PictureCache::Counts before;
};

TEST_F(StartPicturesTest, TheFirstFramesDecodeNoPictureOnTheMainThread) {
  const engine::PictureCache::Counts after = engine::PictureCache::Shared().counts();
  EXPECT_EQ(before.inBackground, app::StartPictures().size());
  EXPECT_EQ(after.byAsker, before.byAsker);
  EXPECT_EQ(after.inBackground, before.inBackground);
}

}  // namespace
