// FrameLoop: drives one scene frame by frame. A frame is: advance the clock, clear the per-frame key
// flags (Input::BeginFrame) and read input, run work handed back by other threads, the scene's
// starts/updates/routines/late updates, draw, end-of-frame routines and deferred destroys, the
// and finally write preferences that changed (PlayerPrefs::FlushIfDirty); a frame that drew nothing
// then runs some of the work waiting for rest (IdleWork).
// In a window the frame time is the real clock; headless it is a fixed 1/60 s so that runs are exact.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/backend.h"

namespace engine {

class Scene;

class FrameLoop {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;

  struct Options {
    bool fixedStep = true;   // frame time fixed at kFixedStep (headless); otherwise the real clock
    bool pace = true;        // sleep so frames follow the target frame rate
    int64_t maxFrames = -1;  // stop after this many frames (-1: until quit)
    // With the real clock and pacing: when the scene is at rest, block in the backend's event wait
    // until the next timed routine, an event or posted work, instead of ticking (see RestSeconds).
    bool restWhenIdle = true;
  };
  // Frames without a change after which the scene may be at rest.
  static constexpr int kFramesBeforeRest = 3;
  // A rest waits in slices of this length, looking between them whether the loop is to stop (a signal
  // handler can only set a flag; it cannot wake the wait).
  static constexpr double kRestSlice = 0.25;

  FrameLoop(Scene& scene, Backend& backend) : m_scene(scene), m_backend(backend) {}

  // One frame with the given frame time.
  void RunFrame(float dt);
  // Frames until the window closes, Quit is asked or maxFrames is reached. Returns frames run.
  int64_t Run(const Options& options);
  void RequestQuit() { m_quit.store(true); }
  // Real time that is not to count as frame time: a begin-frame hook held the loop on purpose (the
  // driver waiting for its next step). With the real clock, the next frame's time leaves it out.
  void LeaveOutRealTime(double seconds) { m_leftOut += seconds; }
  bool quitRequested() const { return m_quit.load(); }

  // Called at the start of every frame, before input is read.
  void AddBeginFrameHook(std::function<void()> hook) { m_begin.push_back(std::move(hook)); }
  // The frame rate to pace to; values <= 0 mean 60.
  void SetTargetFrameRateSource(std::function<int()> source) { m_targetFps = std::move(source); }
  // Checked after each frame; true stops the loop (e.g. the application asked to quit).
  void SetQuitCondition(std::function<bool()> condition) { m_quitCondition = std::move(condition); }

  // How long the loop may block after this frame: negative when the next frame is needed (something
  // moved in the last kFramesBeforeRest frames, work is posted, a frame was asked for
  // (FrameRequests), idle work waits (IdleWork), or a routine waits for a frame, the end of a frame or a condition); else the frame time until the first timed routine resumes, or
  // `longest` when none waits.
  double RestSeconds(double longest) const;
  // Frames run since the backend last showed a changed frame.
  int unchangedFrames() const { return m_unchanged; }

 private:
  Scene& m_scene;
  Backend& m_backend;
  std::vector<std::function<void()>> m_begin;
  std::function<int()> m_targetFps;
  std::function<bool()> m_quitCondition;
  // Blocks in the backend's wait for up to `seconds` (set to the time waited); false when it cannot.
  bool Rest(double& seconds);

  std::atomic<bool> m_quit{false};
  bool m_closed = false;
  int m_unchanged = 0;
  double m_leftOut = 0;
};

}  // namespace engine
