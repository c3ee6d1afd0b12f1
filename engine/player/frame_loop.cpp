#include "engine/player/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/platform/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/frame_requests.h"
#include "engine/runtime/idle_work.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/routine_scheduler.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

namespace engine {

void FrameLoop::RunFrame(float dt) {
  FrameRequests::Clear();
  Time::Advance(dt);
  Input::BeginFrame();
  for (auto& h : m_begin) h();
  if (!m_backend.PumpEvents()) m_closed = true;
  MainThread::Drain();
  m_scene.StepBeforeRender(dt);
  m_backend.Render(m_scene);
  m_unchanged = m_backend.lastFrameChanged() ? 0 : m_unchanged + 1;
  m_scene.StepAfterRender();
  PlayerPrefs::FlushIfDirty();
  // Work made ahead waits for a frame that drew nothing, so it never lengthens a frame that shows.
  if (!m_backend.lastFrameChanged()) IdleWork::RunFor(IdleWork::kFrameBudgetSeconds);
}

double FrameLoop::RestSeconds(double longest) const {
  if (m_unchanged < kFramesBeforeRest || MainThread::Pending() > 0 || FrameRequests::Requested() ||
      IdleWork::Pending() > 0)
    return -1;
  RoutineScheduler::NextWake next = m_scene.routines().Next();
  if (next.everyFrame) return -1;
  return next.seconds < 0 ? longest : std::min(next.seconds, longest);
}

bool FrameLoop::Rest(double& seconds) {
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  const auto until = start + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    double left = std::chrono::duration<double>(until - clock::now()).count();
    if (left <= 0) break;
    Backend::Wait w = m_backend.WaitForEvents(std::min(left, kRestSlice));
    if (w == Backend::Wait::Unsupported) return false;
    if (w == Backend::Wait::Woken || m_quit.load() || (m_quitCondition && m_quitCondition())) break;
  }
  seconds = std::chrono::duration<double>(clock::now() - start).count();
  return true;
}

int64_t FrameLoop::Run(const Options& options) {
  using clock = std::chrono::steady_clock;
  int64_t frames = 0;
  auto last = clock::now();
  auto next = last;
  double rested = 0;  // seconds the loop blocked before this frame on purpose
  while (!m_quit.load() && !m_closed && (options.maxFrames < 0 || frames < options.maxFrames)) {
    auto now = clock::now();
    last += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(std::exchange(m_leftOut, 0.0)));
    float dt = kFixedStep;
    if (!options.fixedStep) {
      // Real clock, but a stall (debugger, suspended window) must not become one huge step.
      // After a rest the time waited counts in full: timed routines were waiting for it, and nothing
      // else was moving.
      dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f + static_cast<float>(rested));
      if (frames == 0) dt = kFixedStep;
    }
    last = now;
    rested = 0;
    RunFrame(dt);
    ++frames;
    if (m_quitCondition && m_quitCondition()) break;
    if (options.pace && !options.fixedStep && options.restWhenIdle) {
      if (double rest = RestSeconds(3600); rest > 0 && Rest(rest)) {
        rested = rest;
        next = clock::now();
        continue;
      }
    }
    if (options.pace) {
      int fps = m_targetFps ? m_targetFps() : 60;
      if (fps <= 0) fps = 60;
      auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
      next += period;
      auto after = clock::now();
      if (next < after - period) next = after;  // fell behind: do not try to catch up in a burst
      std::this_thread::sleep_until(next);
    }
  }
  return frames;
}

}  // namespace engine
