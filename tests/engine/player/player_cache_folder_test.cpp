// What a run keeps in the user's cache folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/application.h"
#include "engine/player/player.h"
#include "engine/render/picture_cache.h"
#include "tests/support/temp_dir.h"

namespace {

// A headless run (tests, tools) prepares the first scene's pictures but leaves the user's cache folder
// alone: nothing is kept on disk for it.
TEST(PlayerCacheFolder, AHeadlessRunKeepsNoPictureInTheUsersCache) {
  testutil::TempDir dir;
  ASSERT_EQ(::setenv("XDG_DATA_HOME", dir.path().c_str(), 1), 0);
  ASSERT_EQ(::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1), 0);
  engine::Application::SetPersistentDataPath("");
  std::ofstream(dir / "dot.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
  engine::PlayerOptions options;
  options.headless = true;
  options.frames = 1;
  options.identity.identifier = "org.example.player-test";
  options.startPictures = {{dir / "dot.svg", 8, 8}};
  EXPECT_EQ(engine::RunPlayer(options, [](engine::Scene&) {}), 0);
  engine::PictureCache::Shared().WaitIdle();
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_TRUE(engine::PictureCache::Shared().Ready(options.startPictures[0]));
  EXPECT_EQ(engine::PictureCache::Shared().counts().inBackground, 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "cache"));
}
}  // namespace
