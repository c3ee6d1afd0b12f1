// RunPlayer takes what names the app from its options: the engine itself names nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/application.h"
#include "engine/player/player.h"
#include "tests/support/temp_dir.h"

namespace {

// Points RunPlayer at a script that does not exist, so it stops with status 2, and then reads the
// identity back from the error text and from Application.
TEST(PlayerIdentity, RunPlayerSetsTheIdentityBeforeItStarts) {
  testutil::TempDir dir;
  // The data path checked at the end is this folder plus the identifier, so the run stays inside
  // the temporary directory.
  ASSERT_EQ(::setenv("XDG_DATA_HOME", dir.path().c_str(), 1), 0);
  engine::Application::SetPersistentDataPath("");
  engine::PlayerOptions options;
  options.headless = true;
  options.identity.identifier = "org.example.player-test";
  options.identity.messagePrefix = "exampleapp";
  options.scriptFile = dir / "missing.script";
  testing::internal::CaptureStderr();
  const int status = engine::RunPlayer(options, [](engine::Scene&) {});
  const std::string err = testing::internal::GetCapturedStderr();
  // The exit status alone would not show which prefix was in force when the message was written.
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("exampleapp: cannot read script " + (dir / "missing.script")), std::string::npos) << err;
  EXPECT_EQ(engine::Application::identifier(), "org.example.player-test");
  EXPECT_EQ(engine::Application::persistentDataPath(), dir / "org.example.player-test");
}

}  // namespace
