/*
 * Runs UI scripts against the gallery scene and checks how they end: status 0 when the steps pass,
 * 1 when a step fails, 2 when the script is refused. The fixture tests work in this process: Run
 * parses the source, a begin-frame hook ticks the driver from the frame loop, and the test then
 * reads the driver's status, its failure text and the files it wrote. The executable tests start
 * the program through the shell instead and read its exit status and error output. Input, events
 * and the quit request are process-wide, so the fixture resets them before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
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
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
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
    // Links are removed themselves, not followed, so the link to /dev/null made by one test does
    // no harm here.
    fs::remove_all(dir);
  }
  // Runs the script to its end; returns the driver. Steps that wait on real time (wait-log) need real
  // time to pass, however fast the frames run, so the bound is the clock, not a number of frames.
  std::unique_ptr<ScriptDriver> Run(const std::string& source) {
    std::string error;
    auto steps = ParseScript(source, &error);
    EXPECT_TRUE(steps) << error;
    // A script that does not parse has already failed the expectation above; the empty step list
    // keeps the rest of Run from dereferencing a missing value.
    auto driver = std::make_unique<ScriptDriver>(steps ? *steps : std::vector<ScriptStep>{}, "test.txt");
    FrameLoop loop(scene, backend);  // one loop per run, so its hook never outlives the driver
    // The hook holds the raw pointer, which stays valid when the unique_ptr itself is moved out to
    // the caller.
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
  // The counter starts at 0, so one tap must give 1. For wait-log the last word is the limit in
  // seconds and the words before it are the text: here "star landed" within 5 seconds. The dump
  // and the screenshot come before quit, and their files are read once Run has returned.
  auto d =
      Run("frames 2\n"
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
          "dump " +
          P("tree.json") +
          "\n"
          "screenshot " +
          P("shot.png") +
          "\n"
          "quit\n");
  EXPECT_TRUE(d->finished());
  EXPECT_EQ(d->exitStatus(), 0) << d->failure();
  std::ifstream in(P("tree.json"));
  auto tree = nlohmann::json::parse(in);
  EXPECT_EQ(tree["screen"], nlohmann::json({1080, 1920}));
  const auto& canvas = tree["roots"][0];
  EXPECT_EQ(canvas["name"], "Canvas");
  EXPECT_EQ(canvas["rect"], nlohmann::json({0, 0, 1080, 1920}));
  // Without this flag the loop would pass silently if the canvas had no such child.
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
  // Fatal, because the next lines dereference the picture.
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
  // The cases share one loaded scene. No step in them changes it, so the counter still reads 0
  // whatever the order.
  const FailCase cases[] = {
      {"expect-text //Counter Clicks: 5", "expected: text 'Clicks: 5' in 'Canvas/Counter'",
       "found:    text 'Clicks: 0'"},
      {"tap //Nobody", "expected: an object at //Nobody", "found:    no such object"},
      {"expect-active //Play false", "expected: 'Canvas/Buttons/Play' inactive", "found:    active"},
      {"wait-log never said 0.05", "expected: a log line containing 'never said'", "found:    none"},
      {"key Nope", "expected: a key name", "found:    'Nope'"},
  };
  for (const FailCase& c : cases) {
    Application::ClearQuitRequest();
    auto d = Run(std::string("frames 1\n") + c.script + "\nquit\n");
    EXPECT_EQ(d->exitStatus(), 1) << c.script;
    // The name is the one Run gives the driver, and the line is 2 because "frames 1" precedes the
    // step.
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

// dump and screenshot write a regular file or a new one; whatever else is at the path stays as it is.
TEST_F(DriverTest, DumpAndScreenshotWriteOnlyToARegularFile) {
  // Opening a FIFO for writing blocks until a reader appears. A driver that simply opened it would
  // hang inside a frame, where the deadline in Run is not checked.
  ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0600), 0);
  fs::create_directory(P("dir"));
  fs::create_symlink(P("fifo"), P("to_fifo"));
  fs::create_symlink(P("dir"), P("to_dir"));
  fs::create_symlink("/dev/null", P("to_device"));
  // Writing through this dangling link would create "missing"; its absence is checked after the
  // loop.
  fs::create_symlink(P("missing"), P("to_nothing"));
  struct Refused {
    const char* name;
    fs::file_type type;  // of the node itself, afterwards as before
    const char* why;
  };
  const Refused refused[] = {
      {"fifo", fs::file_type::fifo, "is a FIFO, not a regular file"},
      {"dir", fs::file_type::directory, "is a directory, not a regular file"},
      {"to_fifo", fs::file_type::symlink, "is a symbolic link to a FIFO, not a regular file"},
      {"to_dir", fs::file_type::symlink, "is a symbolic link to a directory, not a regular file"},
      {"to_device", fs::file_type::symlink, "is a symbolic link to a device, not a regular file"},
      {"to_nothing", fs::file_type::symlink, "is a symbolic link to nothing, not a regular file"},
  };
  for (const char* verb : {"screenshot", "dump"}) {
    for (const Refused& r : refused) {
      Application::ClearQuitRequest();
      auto d = Run(std::string(verb) + " " + P(r.name) + "\n");
      EXPECT_EQ(d->exitStatus(), 1) << verb << " " << r.name;
      EXPECT_NE(d->failure().find(P(r.name) + " " + r.why), std::string::npos) << d->failure();
      // symlink_status looks at the link itself, so a link replaced by a regular file would show
      // up here.
      EXPECT_EQ(fs::symlink_status(P(r.name)).type(), r.type) << verb << " " << r.name;
    }
  }
  EXPECT_FALSE(fs::exists(P("missing")));
  EXPECT_TRUE(fs::is_empty(P("dir")));

  // A new file, a regular file, and a regular file behind a link (the link stays, the file is written).
  std::ofstream(P("old.png")) << "old";
  // "old" is not a picture, so loading these files afterwards proves that they were rewritten.
  std::ofstream(P("target.png")) << "old";
  fs::create_symlink(P("target.png"), P("link.png"));
  for (const char* name : {"new.png", "old.png", "link.png"}) {
    Application::ClearQuitRequest();
    auto d = Run(std::string("screenshot ") + P(name) + "\n");
    EXPECT_EQ(d->exitStatus(), 0) << name << ": " << d->failure();
    EXPECT_TRUE(Picture::LoadFile(P(name))) << name;
  }
  // Replacing the link by a new file would fail here and would also leave "old" in the target.
  EXPECT_TRUE(fs::is_symlink(P("link.png")));
  EXPECT_TRUE(Picture::LoadFile(P("target.png")));
}

TEST(DriverExecutableTest, HeadlessRunExitsWithTheScriptsStatus) {
  fs::path dir = fs::temp_directory_path() / ("tt_driver_exe_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Returns the exit status, or -1 if the process did not exit normally. Each call overwrites both
  // the script and err.txt.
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
  // Read before the next run, so the text belongs to the script that failed with status 1.
  std::ifstream err(dir / "err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("s.txt:1: expect-text //Counter Clicks: 9"), std::string::npos) << text;
  EXPECT_EQ(run("bogus\n"), 2);
  fs::remove_all(dir);
}

// Steps the parser once took and the driver then could not carry out (a number that threw or never
// ended, a NUL, a line without an end) are refused before anything runs: status 2, with the line and
// the reason, from a file as from standard input.
TEST(DriverExecutableTest, StepsOutOfRangeAreRefusedWithStatusTwoAndTheReason) {
  fs::path dir = fs::temp_directory_path() / ("tt_driver_bad_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Bad {
    // A std::string, since a C string would end at the NUL that one case holds.
    std::string step;
    std::string reason;
  };
  // 1e-320 lies between 0 and 3600 but is below the smallest normal double, and is refused too.
  // The length 15 counts "tap //Play" (10), the NUL (1) and " now" (4). The last step has 1048576
  // letters, well over the limit of 65536 bytes.
  const Bad cases[] = {
      {"frames 99999999999999999999", "frames needs a whole number from 0 to 216000, not '99999999999999999999'"},
      {"seconds 1e-320", "seconds needs a number from 0 to 3600, not '1e-320'"},
      {"seconds inf", "seconds needs a number from 0 to 3600, not 'inf'"},
      {"seconds 1e300", "seconds needs a number from 0 to 3600, not '1e300'"},
      {"wait-log x 1e10", "wait-log needs seconds from 0 to 3600 last, not '1e10'"},
      {"drag //List 1e30", "drag needs a distance from -10000 to 10000 last, not '1e30'"},
      {std::string("tap //Play\0 now", 15), "the line holds a NUL byte"},
      {"type " + std::string(size_t(1) << 20, 'x'), "the line is longer than 65536 bytes"},
  };
  for (const Bad& c : cases) {
    std::ofstream(dir / "s.txt", std::ios::binary) << "frames 1\n" << c.step << "\nframes 1\n";
    for (const char* how : {"--script s.txt", "--script - < s.txt"}) {
      // After the cd, relative names serve for both the file and the redirected standard input;
      // the program's own path must therefore not be relative.
      const std::string cmd = "cd " + dir.string() + " && " + TT_TIMESTABLES_EXE +
                              " --headless --fast --demo gallery --data-dir data " + how + " >out.txt 2>err.txt";
      const int status = std::system(cmd.c_str());
      std::ifstream err(dir / "err.txt");
      const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
      // The step is cut to 40 characters so that a failure does not print a megabyte.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << how << ": " << c.step.substr(0, 40) << ": " << status;
      EXPECT_NE(text.find("line 2: " + c.reason), std::string::npos) << how << ": " << text.substr(0, 400);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
