#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/automation/script_driver.h"
#include "engine/platform/application.h"
#include "engine/render/input_queue.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/picture_tools.h"
#include "engine/player/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "demo/gallery_scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tt_driver_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    InputQueue::Clear();
    EventSystem::Reset();
    Application::ClearQuitRequest();
    scene.Load(app::BuildGalleryScene);
  }
  void TearDown() override {
    Application::ClearQuitRequest();
    EventSystem::Reset();
    fs::remove_all(dir);
  }
  // Runs the script to its end; returns the driver. Steps that wait on real time (wait-log) need real
  // time to pass, however fast the frames run, so the bound is the clock, not a number of frames.
  std::unique_ptr<ScriptDriver> Run(const std::string& source) {
    std::string error;
    auto steps = ParseScript(source, &error);
    EXPECT_TRUE(steps) << error;
    auto driver = std::make_unique<ScriptDriver>(steps ? *steps : std::vector<ScriptStep>{}, "test.txt");
    FrameLoop loop(scene, backend);  // one loop per run, so its hook never outlives the driver
    loop.AddBeginFrameHook([&, d = driver.get()] { d->Tick(scene); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!driver->finished() && std::chrono::steady_clock::now() < deadline) loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_TRUE(driver->finished()) << "the script did not end within a minute";
    return driver;
  }
  std::string P(const char* name) { return (dir / name).string(); }

  fs::path dir;
  Scene scene;
  OffscreenBackend backend{&UiSystem::Instance(), false};
};

TEST_F(DriverTest, ATapTypeAndAssertScriptPassesAndDumpsAndShoots) {
  auto d = Run("frames 2\n"
               "tap //Play\n"
               "expect-text //Counter Clicks: 1\n"
               "tap Canvas/Name Field\n"
               "expect-active Canvas/Name Field true\n"
               "type Ada\n"
               "expect-text Canvas/Name Field Ada\n"
               "key Return\n"
               "wait-log star landed 5\n"
               "press //Toggle :\n"
               "release //Toggle :\n"
               "dump " + P("tree.json") + "\n"
               "screenshot " + P("shot.png") + "\n"
               "quit\n");
  EXPECT_TRUE(d->finished());
  EXPECT_EQ(d->exitStatus(), 0) << d->failure();
  std::ifstream in(P("tree.json"));
  auto tree = nlohmann::json::parse(in);
  EXPECT_EQ(tree["screen"], nlohmann::json({1080, 1920}));
  const auto& canvas = tree["roots"][0];
  EXPECT_EQ(canvas["name"], "Canvas");
  EXPECT_EQ(canvas["rect"], nlohmann::json({0, 0, 1080, 1920}));
  bool sawField = false;
  for (const auto& child : canvas["children"]) {
    if (child["name"] == "Name Field") {
      sawField = true;
      EXPECT_EQ(child["text"], "Ada");
      EXPECT_TRUE(child["activeInHierarchy"].get<bool>());
    }
  }
  EXPECT_TRUE(sawField);
  auto shot = Picture::LoadFile(P("shot.png"));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1080);
  EXPECT_EQ(shot->height(), 1920);
}

struct FailCase {
  const char* script;
  const char* expected;
  const char* found;
};

TEST_F(DriverTest, AFailedStepSaysWhatWasExpectedAndFound) {
  const FailCase cases[] = {
      {"expect-text //Counter Clicks: 5", "expected: text 'Clicks: 5' in 'Canvas/Counter'", "found:    text 'Clicks: 0'"},
      {"tap //Nobody", "expected: an object at //Nobody", "found:    no such object"},
      {"expect-active //Play false", "expected: 'Canvas/Buttons/Play' inactive", "found:    active"},
      {"wait-log never said 0.05", "expected: a log line containing 'never said'", "found:    none"},
      {"key Nope", "expected: a key name", "found:    'Nope'"},
  };
  for (const FailCase& c : cases) {
    Application::ClearQuitRequest();
    auto d = Run(std::string("frames 1\n") + c.script + "\nquit\n");
    EXPECT_EQ(d->exitStatus(), 1) << c.script;
    EXPECT_NE(d->failure().find(std::string("test.txt:2: ") + c.script), std::string::npos) << d->failure();
    EXPECT_NE(d->failure().find(c.expected), std::string::npos) << d->failure();
    EXPECT_NE(d->failure().find(c.found), std::string::npos) << d->failure();
  }
}

TEST_F(DriverTest, TapOnACoveredObjectFails) {
  // Row 12 of the gallery's list is scrolled out of its clipped viewport: what is hit at its centre is
  // whatever lies beneath the list there.
  auto d = Run("frames 1\ntap //Row 12\n");
  EXPECT_EQ(d->exitStatus(), 1);
  EXPECT_NE(d->failure().find("on top at its centre"), std::string::npos) << d->failure();
}

TEST(DriverExecutableTest, HeadlessRunExitsWithTheScriptsStatus) {
  fs::path dir = fs::temp_directory_path() / ("tt_driver_exe_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto run = [&](const std::string& script) {
    std::ofstream(dir / "s.txt") << script;
    std::string cmd = std::string(TT_TIMESTABLES_EXE) + " --headless --fast --demo gallery --data-dir " +
                      (dir / "data").string() + " --script " + (dir / "s.txt").string() + " 2>" +
                      (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("tap //Play\nexpect-text //Counter Clicks: 1\n"), 0);
  EXPECT_EQ(run("expect-text //Counter Clicks: 9\nquit\n"), 1);
  std::ifstream err(dir / "err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("s.txt:1: expect-text //Counter Clicks: 9"), std::string::npos) << text;
  EXPECT_EQ(run("bogus\n"), 2);
  fs::remove_all(dir);
}

}  // namespace
