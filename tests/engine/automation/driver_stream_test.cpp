// The driver's paths ("//" searches a subtree, preferring active objects) and its streamed steps
// ("--script -": steps as their lines arrive, each answered with "ok LINE"; "dump -" as one JSON line).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/automation/script_driver.h"
#include "engine/platform/application.h"
#include "engine/player/frame_loop.h"
#include "engine/render/backend.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"

using namespace engine;
using namespace std::string_literals;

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

TEST_F(DriverStream, StepsArriveAsLinesAndAreAnsweredOneByOneWithNoFrameBetween) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  NullBackend none;
  FrameLoop loop(scene, none);
  auto driver = ScriptDriver::FromStream(fds[0]);
  loop.AddBeginFrameHook([&] { driver->Tick(scene); });
  // The sender takes its time between lines, and once stops in the middle of one.
  std::thread sender([fd = fds[1]] {
    auto send = [fd](const std::string& text) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    };
    send("frames 2\n# a comment\nexpect-active //YesBtn tr");
    send("ue\ndump -\n");
    send("frames 1\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    ::close(fd);
  });

  ::testing::internal::CaptureStdout();
  int frames = 0;
  while (!driver->finished() && frames < 1000) {
    loop.RunFrame(FrameLoop::kFixedStep);
    ++frames;
  }
  sender.join();
  const std::string out = ::testing::internal::GetCapturedStdout();
  ::close(fds[0]);

  EXPECT_TRUE(driver->finished());
  EXPECT_EQ(driver->exitStatus(), 0);
  // Only the frames the steps let pass ran, however long the sender took: 2, then 1, and the frame
  // in which the end of the input was seen.
  EXPECT_EQ(frames, 4);
  EXPECT_GT(driver->TakeSecondsWaited(), 0.15);
  const size_t dumpEnd = out.find("\nok dump -\n");
  ASSERT_NE(dumpEnd, std::string::npos) << out;
  const std::string head = "ok frames 2\nok expect-active //YesBtn true\n";
  ASSERT_EQ(out.substr(0, head.size()), head) << out;
  const std::string dumpLine = out.substr(head.size(), dumpEnd - head.size());
  EXPECT_EQ(dumpLine.find('\n'), std::string::npos);
  const auto doc = nlohmann::json::parse(dumpLine);
  EXPECT_EQ(doc["roots"][0]["name"], "Page");
  EXPECT_NE(out.find("\nok frames 1\n"), std::string::npos) << out;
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

// A line without an end is refused once it reaches the cap, while the sender still holds the pipe
// open; a line holding NUL is refused too, not cut at the NUL.
TEST_F(DriverStream, AnEndlessLineAndALineWithNulEndTheRunWithStatusTwo) {
  struct Case {
    std::string sent;
    const char* answers;
  };
  const Case cases[] = {
      // The first step runs before the long line is seen to be too long.
      {"frames 1\ntype " + std::string(kMaxScriptLine * 4, 'x'),
       "ok frames 1\nscript failed: script -: line 2: the line is longer than 65536 bytes\n"},
      // Lines that arrive together are parsed together.
      {"frames 1\nexpect-active //YesBtn\0 false\n"s, "script failed: script -: line 2: the line holds a NUL byte\n"},
  };
  for (const Case& c : cases) {
    Application::ClearQuitRequest();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    NullBackend none;
    FrameLoop loop(scene, none);
    auto driver = ScriptDriver::FromStream(fds[0]);
    loop.AddBeginFrameHook([&] { driver->Tick(scene); });
    std::atomic<bool> done{false};
    std::thread sender([&, fd = fds[1]] {
      // Stops writing when the driver no longer reads; the pipe stays open until the run has ended.
      ::signal(SIGPIPE, SIG_IGN);
      for (size_t at = 0; at < c.sent.size() && !done;) {
        const ssize_t n = ::write(fd, c.sent.data() + at, std::min<size_t>(4096, c.sent.size() - at));
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ::close(fd);
    });
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 10 && !driver->finished(); ++i) loop.RunFrame(FrameLoop::kFixedStep);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    const bool finished = driver->finished();
    done = true;
    ::close(fds[0]);  // a writer blocked on a full pipe gets EPIPE
    sender.join();
    EXPECT_TRUE(finished) << c.answers;
    EXPECT_EQ(driver->exitStatus(), 2) << c.answers;
    EXPECT_EQ(out, c.answers);
  }
}

// A stream may run for hours: wait-log looks only at the lines after its previous match, and the
// driver keeps the newest lines of those (at least 2000), not the whole log.
TEST_F(DriverStream, WaitLogSeesTheLinesSinceItsLastMatchWithinABoundedShare) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  NullBackend none;
  FrameLoop loop(scene, none);
  auto driver = ScriptDriver::FromStream(fds[0]);
  loop.AddBeginFrameHook([&] { driver->Tick(scene); });
  Debug::SetEcho(false);
  for (int i = 0; i < 5000; ++i) Debug::Log("filler " + std::to_string(i));
  Debug::Log("late needle");
  // Sent before the first frame: a streamed driver waits inside the frame for its next step.
  const std::string text = "wait-log late needle 1\nwait-log late needle 0.05\n";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::testing::internal::CaptureStdout();
  // wait-log's limit is real time: frames run until the run ends.
  auto runUntil = [&](ScriptDriver& d) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!d.finished() && std::chrono::steady_clock::now() < end) loop.RunFrame(FrameLoop::kFixedStep);
  };
  runUntil(*driver);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(driver->finished());
  EXPECT_EQ(out.rfind("ok wait-log late needle 1\nscript failed: -:2: wait-log late needle 0.05", 0), 0u) << out;
  EXPECT_NE(out.find("none (0 lines since)"), std::string::npos) << out;
  ::close(fds[1]);
  ::close(fds[0]);

  // Without a wait-log for a long time, the oldest lines go once the log outgrows its share.
  Application::ClearQuitRequest();  // the failed first run asked the loop to end
  ASSERT_EQ(::pipe(fds), 0);
  auto second = ScriptDriver::FromStream(fds[0]);
  loop.AddBeginFrameHook([&] {
    if (!second->finished()) second->Tick(scene);
  });
  Debug::Log("early needle");
  for (int i = 0; i < 5000; ++i) Debug::Log("filler " + std::to_string(i));
  const std::string steps = "wait-log early needle 0.05\n";
  ASSERT_EQ(::write(fds[1], steps.data(), steps.size()), static_cast<ssize_t>(steps.size()));
  ::testing::internal::CaptureStdout();
  runUntil(*second);
  out = ::testing::internal::GetCapturedStdout();
  Debug::SetEcho(true);
  EXPECT_EQ(out.rfind("script failed: -:1: wait-log early needle", 0), 0u) << out;
  EXPECT_NE(out.find("none (2000 lines since)"), std::string::npos) << out;
  ::close(fds[1]);
  ::close(fds[0]);
}

}  // namespace
