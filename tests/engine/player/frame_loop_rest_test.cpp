// The frame loop at rest: with the real clock and pacing it blocks in the backend's event wait once
// nothing has changed for a few frames and no routine needs a frame, for as long as the first timed
// routine allows; posted work ends the rest (and wakes the wait); headless and scripted runs never rest;
// time a hook held the loop for on purpose is not frame time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/player/frame_loop.h"
#include "engine/runtime/frame_requests.h"
#include "engine/runtime/idle_work.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
class Host : public ComponentT<Host> {};
// Steps something by frame time in its Update, as a countdown does, and asks for the frames it needs.
class Ticker : public ComponentT<Ticker> {
 public:
  void Update() override { FrameRequests::RequestNextFrame(); }
};

// A window-like backend whose frames never change; its event wait returns at once and records the
// times asked for.
class RestingBackend : public Backend {
 public:
  bool PumpEvents() override { return true; }
  void Render(Scene&) override {}
  bool IsHeadless() const override { return false; }
  Wait WaitForEvents(double seconds) override {
    waits.push_back(seconds);
    return answer;
  }
  Wait answer = Wait::Woken;
  bool lastFrameChanged() const override { return changing; }
  bool changing = false;
  std::vector<double> waits;
};

Routine Seconds(double s) { co_await WaitForSeconds{s}; }
Routine EveryFrame() {
  for (;;) co_await NextFrame{};
}
Routine Until(const bool& flag) {
  auto set = [&flag] { return flag; };
  co_await WaitUntil{set};
}

class FrameLoopRestTest : public ::testing::Test {
 public:  // the cases of a table reach into the fixture
  void SetUp() override {
    Time::Reset();
    MainThread::Clear();
    host = scene.CreateObject("host")->AddComponent<Host>();
  }
  void TearDown() override { MainThread::Clear(); }
  int64_t Run(int64_t frames, bool rest = true) {
    FrameLoop::Options o;
    o.fixedStep = false;
    o.pace = true;
    o.maxFrames = frames;
    o.restWhenIdle = rest;
    return loop.Run(o);
  }
  Scene scene;
  RestingBackend backend;
  FrameLoop loop{scene, backend};
  Host* host = nullptr;
};

TEST_F(FrameLoopRestTest, AnUnchangedSceneRestsAfterAFewFramesUntilAnEvent) {
  EXPECT_EQ(Run(10), 10);
  // Frames 1 and 2 are paced; from the third unchanged frame on, each frame is followed by a rest.
  ASSERT_EQ(backend.waits.size(), 10u - FrameLoop::kFramesBeforeRest + 1);
  for (double w : backend.waits) EXPECT_EQ(w, FrameLoop::kRestSlice);  // waits are sliced
}

TEST_F(FrameLoopRestTest, RestLastsUntilTheFirstTimedRoutine) {
  host->StartCoroutine(Seconds(30));
  host->StartCoroutine(Seconds(2));
  Run(5);
  ASSERT_FALSE(backend.waits.empty());
  EXPECT_LE(backend.waits.front(), FrameLoop::kRestSlice);
  EXPECT_LE(loop.RestSeconds(100), 2.0);
  EXPECT_GT(loop.RestSeconds(100), 1.8);
}

TEST_F(FrameLoopRestTest, NoRestWhileSomethingMovesOrWaitsForAFrame) {
  struct Case {
    const char* what;
    std::function<void(FrameLoopRestTest&)> set;
  };
  static bool never = false;
  const Case cases[] = {
      {"frames change", [](FrameLoopRestTest& t) { t.backend.changing = true; }},
      {"a routine per frame", [](FrameLoopRestTest& t) { t.host->StartCoroutine(EveryFrame()); }},
      {"a routine waiting for a condition", [](FrameLoopRestTest& t) { t.host->StartCoroutine(Until(never)); }},
  };
  for (const Case& c : cases) {
    backend.waits.clear();
    backend.changing = false;
    scene.routines().StopAll();
    c.set(*this);
    Run(8);
    EXPECT_TRUE(backend.waits.empty()) << c.what;
  }
  scene.routines().StopAll();
  backend.changing = false;
  backend.waits.clear();
  Run(8, false);
  EXPECT_TRUE(backend.waits.empty()) << "rest switched off (scripted runs)";
  scene.CreateObject("ticker")->AddComponent<Ticker>();
  Run(8);
  EXPECT_TRUE(backend.waits.empty()) << "a frame asked for every frame";
}

TEST_F(FrameLoopRestTest, AStopAskedDuringARestEndsTheLoopAfterOneSlice) {
  backend.answer = RestingBackend::Wait::TimedOut;  // nothing ever comes: only the stop ends the rest
  loop.SetQuitCondition([this] { return backend.waits.size() >= 2; });
  EXPECT_EQ(Run(100), FrameLoop::kFramesBeforeRest + 1);
  EXPECT_EQ(backend.waits.size(), 2u);
}

TEST_F(FrameLoopRestTest, PostedWorkEndsTheRestAndWakesTheWait) {
  for (int i = 0; i < FrameLoop::kFramesBeforeRest; ++i) loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(loop.RestSeconds(100), 100);
  static int wakes = 0;
  wakes = 0;
  MainThread::SetWakeHandler([] { ++wakes; });
  MainThread::Post([] {});
  MainThread::SetWakeHandler(nullptr);
  EXPECT_EQ(wakes, 1);
  EXPECT_LT(loop.RestSeconds(100), 0);  // queued work: the next frame runs at once
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(loop.RestSeconds(100), 100);
}

// With the real clock, time a begin-frame hook held the loop on purpose (the driver waiting for its
// next step) is left out of the next frame's time: it would otherwise count up to the 0.1 s cap.
TEST_F(FrameLoopRestTest, TimeAHookHeldTheLoopForIsLeftOutOfTheNextFrame) {
  int frame = 0;
  float secondFrameTime = -1;
  loop.AddBeginFrameHook([&] {
    if (++frame == 1) {
      const auto start = std::chrono::steady_clock::now();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      loop.LeaveOutRealTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    } else if (frame == 2) {
      secondFrameTime = Time::deltaTime();
    }
  });
  FrameLoop::Options o;
  o.fixedStep = false;
  o.pace = false;
  o.maxFrames = 2;
  EXPECT_EQ(loop.Run(o), 2);
  EXPECT_GE(secondFrameTime, 0.0f);
  EXPECT_LT(secondFrameTime, 0.05f);
}

}  // namespace

TEST_F(FrameLoopRestTest, IdleWorkRunsOnlyInFramesThatShowNothingNewAndHoldsOffTheRest) {
  IdleWork::Clear();
  int runs = 0;
  IdleWork::Post([&runs] { ++runs; });
  backend.changing = true;
  for (int i = 0; i < 5; ++i) loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(runs, 0) << "a frame that drew something new runs no idle work";
  backend.changing = false;
  for (int i = 0; i < FrameLoop::kFramesBeforeRest; ++i) loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(runs, 1);
  IdleWork::Post([] {});
  EXPECT_LT(loop.RestSeconds(100), 0) << "waiting idle work keeps the loop ticking";
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(loop.RestSeconds(100), 100);
  IdleWork::Clear();
}
