#include "engine/platform/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/runtime/log.h"
#include "tests/support/temp_dir.h"

using engine::Application;

namespace {

// Each test runs in its own process under ctest, so changing the environment here is safe.
TEST(Application, DefaultDataDirectoryFollowsTheUserDataDirAndIsCreated) {
  testutil::TempDir dir;
  ASSERT_EQ(::setenv("XDG_DATA_HOME", dir.path().c_str(), 1), 0);
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::persistentDataPath(), dir / Application::identifier());
  EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));

  ::unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(::setenv("HOME", dir.path().c_str(), 1), 0);
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::persistentDataPath(), dir / (".local/share/" + Application::identifier()));
  EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));

  // A relative XDG_DATA_HOME is not valid and is ignored.
  ASSERT_EQ(::setenv("XDG_DATA_HOME", "relative/dir", 1), 0);
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::persistentDataPath(), dir / (".local/share/" + Application::identifier()));
}

TEST(Application, OverriddenDataDirectoryIsAbsoluteWithoutTrailingSlash) {
  testutil::TempDir dir;
  const unsigned before = Application::dataPathGeneration();
  Application::SetPersistentDataPath(dir / "a/b/");
  EXPECT_NE(Application::dataPathGeneration(), before);
  EXPECT_EQ(Application::persistentDataPath(), dir / "a/b");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));

  // A file in the way: the error is reported, not fatal.
  std::filesystem::create_directory(dir / "f");
  std::filesystem::remove(dir / "f");
  {
    std::FILE* f = std::fopen((dir / "f").c_str(), "w");
    std::fclose(f);
  }
  Application::SetPersistentDataPath(dir / "f");
  std::string error;
  EXPECT_FALSE(Application::EnsurePersistentDataPath(&error));
  EXPECT_NE(error.find("cannot create the data directory"), std::string::npos) << error;
  engine::LogCapture cap;
  EXPECT_EQ(Application::persistentDataPath(), dir / "f");
  EXPECT_TRUE(cap.Contains("cannot create the data directory"));
}

TEST(Application, PhoneFactsAndHooks) {
  EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
  EXPECT_FALSE(Application::isEditor());
  EXPECT_FALSE(Application::version().empty());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);

  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  Application::ClearQuitRequest();

  int backgrounded = 0, relaunched = 0;
  Application::SetSendToBackgroundHandler([&] { ++backgrounded; });
  Application::SetRelaunchHandler([&] { ++relaunched; });
  Application::SendToBackground();
  Application::RequestRelaunch();
  EXPECT_EQ(backgrounded, 1);
  EXPECT_EQ(relaunched, 1);
  Application::SetSendToBackgroundHandler(nullptr);
  Application::SetRelaunchHandler(nullptr);
  Application::SendToBackground();  // without a handler: logged only
  EXPECT_EQ(backgrounded, 1);

  std::vector<std::string> seen;
  int second = 0;
  int first = Application::AddPauseListener([&](bool paused) {
    seen.push_back(paused ? "1:pause" : "1:resume");
    Application::RemovePauseListener(second);  // removal during the dispatch does not disturb it
  });
  second = Application::AddPauseListener([&](bool paused) { seen.push_back(paused ? "2:pause" : "2:resume"); });
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  Application::RemovePauseListener(first);
  Application::NotifyPause(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"1:pause", "2:pause", "1:resume"}));
}

}  // namespace
