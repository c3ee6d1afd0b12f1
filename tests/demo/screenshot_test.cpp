// The gallery drawn offscreen is compared with a stored reference picture. After an intended change of
// the look, run with TT_UPDATE_REFERENCE=1 to write a new reference, and look at it before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/offscreen_backend.h"
#include "engine/render/picture_tools.h"
#include "engine/player/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "demo/gallery_scene.h"

using namespace engine;

namespace {

TEST(ScreenshotTest, GalleryMatchesTheReferencePicture) {
  EventSystem::Reset();
  Scene scene;
  scene.Load(app::BuildGalleryScene);
  OffscreenBackend backend(&UiSystem::Instance(), false);
  FrameLoop loop(scene, backend);
  for (int i = 0; i < 60; ++i) loop.RunFrame(FrameLoop::kFixedStep);  // the star's bounce has ended
  auto shot = backend.Screenshot(scene);
  ASSERT_TRUE(shot);
  const std::string reference = std::string(TT_SOURCE_DIR) + "/tests/demo/data/gallery_reference.png";
  if (std::getenv("TT_UPDATE_REFERENCE")) {
    ASSERT_TRUE(SavePng(*shot, reference));
    GTEST_SKIP() << "reference written to " << reference;
  }
  auto expected = Picture::LoadFile(reference);
  ASSERT_TRUE(expected) << "missing " << reference;
  // Small differences in anti-aliasing are allowed; a moved or missing element is not.
  double differing = PictureDifference(*shot, *expected, 24);
  if (differing > 0.002) {
    std::string actual = (std::filesystem::temp_directory_path() / "gallery_actual.png").string();
    SavePng(*shot, actual);
    FAIL() << differing * 100 << "% of the pixels differ; the picture drawn is in " << actual;
  }
}

}  // namespace
