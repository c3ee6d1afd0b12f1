/*
 * Runs coroutines on a host component by stepping a FrameLoop by hand, and checks in which frame
 * each kind of wait resumes. StartCoroutine hands a routine to the scene, which then moves it on
 * inside RunFrame until it ends or its owner is disabled, deactivated or destroyed. The fixture
 * gives each test a new scene, loop and host. Routines report through references to the test's
 * locals, which therefore have to outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/backend.h"
#include "engine/player/frame_loop.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
class Host : public ComponentT<Host> {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame count is shared between tests, and the end-of-frame test compares absolute frame
    // numbers, 2 and 3, which hold only from a reset clock.
    Time::Reset();
    host = scene.CreateObject("host")->AddComponent<Host>();
  }
  // Runs frames until `done` or the limit; returns the number of frames run.
  int FramesUntil(const bool& done, int limit = 1000) {
    int n = 0;
    // The routine sets done through the same reference during RunFrame. The limit stops the loop
    // when a routine never finishes, and the caller's check of the frame count then fails.
    while (!done && n < limit) {
      loop.RunFrame(FrameLoop::kFixedStep);
      ++n;
    }
    return n;
  }
  Scene scene;
  NullBackend backend;
  // Built from scene and backend, so it has to be declared after both: members are initialised in
  // order of declaration.
  FrameLoop loop{scene, backend};
  Host* host = nullptr;
};

// The coroutine keeps its own copy of s but only a reference to done, so the caller's variable
// must live until the wait is over.
Routine Seconds(double s, bool& done) {
  co_await WaitForSeconds{s};
  done = true;
}

Routine Frames(int n, int& count) {
  for (int i = 0; i < n; ++i) {
    co_await NextFrame{};
    ++count;
  }
}
}  // namespace

TEST_F(RoutineTest, FirstSegmentRunsAtOnceAndNextFrameResumesOncePerFrame) {
  int count = 0;
  host->StartCoroutine(Frames(3, count));
  EXPECT_EQ(count, 0);
  loop.RunFrame(FrameLoop::kFixedStep);
  // One frame is enough for 1 because the start already ran the routine up to its first wait.
  EXPECT_EQ(count, 1);
  loop.RunFrame(FrameLoop::kFixedStep);
  loop.RunFrame(FrameLoop::kFixedStep);
  // The routine ended in the third frame; this fourth one shows that nothing resumes it again.
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, SecondsAreCountedInFixedFrameTime) {
  struct Case {
    double seconds;
    int frames;
  };
  // 60 frames for 1.0 s make a step a sixtieth of a second. 0.01 s is shorter than one step (about
  // 0.0167 s) and takes a whole frame, and a wait of 0.0 still takes one.
  for (Case c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.0, 1}, Case{0.01, 1}, Case{2.0, 120}}) {
    bool done = false;
    host->StartCoroutine(Seconds(c.seconds, done));
    EXPECT_EQ(FramesUntil(done), c.frames) << c.seconds;
  }
}

TEST_F(RoutineTest, WaitUntilIsCheckedOncePerFrame) {
  int checks = 0;
  bool flag = false, done = false;
  // The captures of a coroutine lambda live in the lambda object, not in the coroutine, so r must
  // be kept until the routine has ended.
  auto r = [&]() -> Routine {
    co_await WaitUntil{[&] {
      ++checks;
      return flag;
    }};
    done = true;
  };
  host->StartCoroutine(r());
  loop.RunFrame(FrameLoop::kFixedStep);
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(checks, 2);
  flag = true;
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_TRUE(done);
  EXPECT_EQ(checks, 3);
}

TEST_F(RoutineTest, NamedConditionCapturingByValueKeepsItsCapturesIntact) {
  auto flag = std::make_shared<bool>(false);
  bool done = false;
  // Nothing is captured here: the pointer is a by-value parameter, which the coroutine holds
  // itself until it ends.
  auto r = [](std::shared_ptr<bool> f, bool& d) -> Routine {
    auto ready = [f] { return *f; };
    co_await WaitUntil{ready};
    d = true;
  };
  host->StartCoroutine(r(flag, done));
  loop.RunFrame(FrameLoop::kFixedStep);
  *flag = true;
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_TRUE(done);
  EXPECT_EQ(flag.use_count(), 1);  // the routine ended and released its copies
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawingInTheSameFrame) {
  std::vector<int64_t> frames;
  auto r = [&]() -> Routine {
    co_await EndOfFrame{};
    frames.push_back(Time::frameCount());
    co_await EndOfFrame{};
    frames.push_back(Time::frameCount());
  };
  loop.RunFrame(FrameLoop::kFixedStep);  // frame 1
  host->StartCoroutine(r());
  loop.RunFrame(FrameLoop::kFixedStep);  // frame 2: started between frames, it resumes at its end
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(frames, (std::vector<int64_t>{2, 3}));
}

TEST_F(RoutineTest, RoutinesEndWhenOwnerIsDisabledDeactivatedOrDestroyed) {
  int count = 0;
  host->StartCoroutine(Frames(100, count));
  loop.RunFrame(FrameLoop::kFixedStep);
  host->SetEnabled(false);
  host->SetEnabled(true);
  loop.RunFrame(FrameLoop::kFixedStep);
  // Enabling the host again does not revive the routine, so the count stays where the first frame
  // left it.
  EXPECT_EQ(count, 1);

  host->StartCoroutine(Frames(100, count));
  host->gameObject().SetActive(false);
  host->gameObject().SetActive(true);
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(count, 1);

  host->StartCoroutine(Frames(100, count));
  scene.Destroy(&host->gameObject());
  loop.RunFrame(FrameLoop::kFixedStep);  // last frame it lives: it still advances once
  loop.RunFrame(FrameLoop::kFixedStep);
  // One from the first routine, none from the second, and one from the third in its object's last
  // frame.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineThatDisablesItsOwnObjectEndsSafely) {
  int after = 0;
  auto r = [&]() -> Routine {
    co_await NextFrame{};
    host->gameObject().SetActive(false);  // ends this routine once it next waits
    ++after;
    co_await NextFrame{};
    ++after;
  };
  host->StartCoroutine(r());
  loop.RunFrame(FrameLoop::kFixedStep);
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitingAChildRoutineWaitsForItsEnd) {
  int count = 0;
  bool done = false;
  auto parent = [&]() -> Routine {
    co_await Frames(3, count);
    done = true;
  };
  host->StartCoroutine(parent());
  int frames = FramesUntil(done);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(frames, 4);  // three frames of the child, then the parent resumes on the next check
}

TEST_F(RoutineTest, StartIsRefusedOnAnInactiveComponent) {
  int count = 0;
  host->SetEnabled(false);
  // A refused start shows as a false result, and the scene is left holding no routine.
  EXPECT_FALSE(host->StartCoroutine(Frames(1, count)));
  EXPECT_EQ(scene.routines().Count(), 0u);
}
