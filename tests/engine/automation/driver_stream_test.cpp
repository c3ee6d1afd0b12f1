// The driver's paths ("//" searches a subtree, preferring active objects) and its streamed steps
// ("--script -": steps as their lines arrive, each answered with "ok LINE"; "dump -" as one JSON line).
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/script_driver.h"
#include "engine/platform/application.h"
#include "engine/player/frame_loop.h"
#include "engine/render/backend.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

class DriverStream : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::ClearQuitRequest();
    // Page/Hidden/Dialog/YesBtn (inactive), Page/Shown/Dialog/YesBtn (active), Other/YesBtn.
    page = scene.CreateObject("Page");
    Object* hidden = scene.CreateObject("Hidden", page, false);
    hiddenYes = scene.CreateObject("YesBtn", scene.CreateObject("Dialog", hidden));
    Object* shown = scene.CreateObject("Shown", page);
    shownYes = scene.CreateObject("YesBtn", scene.CreateObject("Dialog", shown));
    otherYes = scene.CreateObject("YesBtn", scene.CreateObject("Other"));
  }
  void TearDown() override { Application::ClearQuitRequest(); }

  Scene scene;
  Object* page = nullptr;
  Object* hiddenYes = nullptr;
  Object* shownYes = nullptr;
  Object* otherYes = nullptr;
};

TEST_F(DriverStream, DoubleSlashSearchesTheSubtreePreferringActiveObjects) {
  EXPECT_EQ(ScriptDriver::Resolve(scene, "//YesBtn"), shownYes);  // the inactive one comes first
  EXPECT_EQ(ScriptDriver::Resolve(scene, "//Dialog//YesBtn"), shownYes);
  EXPECT_EQ(ScriptDriver::Resolve(scene, "Page//YesBtn"), shownYes);
  EXPECT_EQ(ScriptDriver::Resolve(scene, "Page/Hidden//YesBtn"), hiddenYes);  // only an inactive one there
  EXPECT_EQ(ScriptDriver::Resolve(scene, "Other//YesBtn"), otherYes);
  EXPECT_EQ(ScriptDriver::Resolve(scene, "//Shown/Dialog/YesBtn"), shownYes);
  EXPECT_EQ(ScriptDriver::Resolve(scene, "Page//Missing"), nullptr);
  EXPECT_EQ(ScriptDriver::Resolve(scene, "Page//"), nullptr);
  EXPECT_EQ(ScriptDriver::Resolve(scene, "/Page"), nullptr);
  EXPECT_EQ(ScriptDriver::Resolve(scene, "Page///YesBtn"), nullptr);
  // A path below the search starts from the object found, not from the scene.
  EXPECT_EQ(ScriptDriver::Resolve(scene, "//Other//Dialog"), nullptr);
}

TEST_F(DriverStream, StepsArriveAsLinesAndAreAnsweredOneByOne) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  NullBackend none;
  FrameLoop loop(scene, none);
  auto driver = ScriptDriver::FromStream(fds[0]);
  loop.AddBeginFrameHook([&] { driver->Tick(scene); });
  auto send = [&](const std::string& text) { ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); };

  ::testing::internal::CaptureStdout();
  for (int i = 0; i < 5; ++i) loop.RunFrame(FrameLoop::kFixedStep);  // nothing sent: the app runs on
  EXPECT_FALSE(driver->finished());
  send("frames 2\n# a comment\nexpect-active //YesBtn tr");  // the last line is not complete yet
  for (int i = 0; i < 5; ++i) loop.RunFrame(FrameLoop::kFixedStep);
  send("ue\ndump -\n");
  for (int i = 0; i < 5; ++i) loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_FALSE(driver->finished());
  ::close(fds[1]);
  for (int i = 0; i < 3 && !driver->finished(); ++i) loop.RunFrame(FrameLoop::kFixedStep);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ::close(fds[0]);

  EXPECT_TRUE(driver->finished());
  EXPECT_EQ(driver->exitStatus(), 0);
  const size_t dumpEnd = out.find("\nok dump -\n");
  ASSERT_NE(dumpEnd, std::string::npos) << out;
  const std::string head = "ok frames 2\nok expect-active //YesBtn true\n";
  ASSERT_EQ(out.substr(0, head.size()), head) << out;
  const std::string dumpLine = out.substr(head.size(), dumpEnd - head.size());
  EXPECT_EQ(dumpLine.find('\n'), std::string::npos);
  const auto doc = nlohmann::json::parse(dumpLine);
  EXPECT_EQ(doc["roots"][0]["name"], "Page");
}

TEST_F(DriverStream, AFailedStepIsAnsweredWithTheFailureAndEndsTheRun) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  NullBackend none;
  FrameLoop loop(scene, none);
  auto driver = ScriptDriver::FromStream(fds[0]);
  loop.AddBeginFrameHook([&] { driver->Tick(scene); });
  const std::string text = "expect-active //Hidden true\nframes 1\n";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::testing::internal::CaptureStdout();
  for (int i = 0; i < 3 && !driver->finished(); ++i) loop.RunFrame(FrameLoop::kFixedStep);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ::close(fds[1]);
  ::close(fds[0]);
  EXPECT_TRUE(driver->finished());
  EXPECT_EQ(driver->exitStatus(), 1);
  EXPECT_EQ(out.rfind("script failed: -:1: expect-active //Hidden true", 0), 0u) << out;
  EXPECT_EQ(out.find("ok "), std::string::npos);
}

TEST_F(DriverStream, ALineThatDoesNotParseEndsTheRunWithStatusTwo) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  NullBackend none;
  FrameLoop loop(scene, none);
  auto driver = ScriptDriver::FromStream(fds[0]);
  loop.AddBeginFrameHook([&] { driver->Tick(scene); });
  const std::string text = "frames 1\nfly away\n";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::testing::internal::CaptureStdout();
  for (int i = 0; i < 4 && !driver->finished(); ++i) loop.RunFrame(FrameLoop::kFixedStep);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ::close(fds[1]);
  ::close(fds[0]);
  EXPECT_TRUE(driver->finished());
  EXPECT_EQ(driver->exitStatus(), 2);
  EXPECT_NE(out.find("script failed: script -: line 2: unknown step 'fly'"), std::string::npos) << out;
}

}  // namespace
