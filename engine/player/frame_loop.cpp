#include "engine/player/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

namespace engine {

void FrameLoop::RunFrame(float dt) {
  Time::Advance(dt);
  Input::BeginFrame();
  for (auto& h : m_begin) h();
  if (!m_backend.PumpEvents()) m_closed = true;
  MainThread::Drain();
  m_scene.StepBeforeRender(dt);
  m_backend.Render(m_scene);
  m_scene.StepAfterRender();
  for (auto& h : m_end) h();
  PlayerPrefs::FlushIfDirty();
}

int64_t FrameLoop::Run(const Options& options) {
  using clock = std::chrono::steady_clock;
  int64_t frames = 0;
  auto last = clock::now();
  auto next = last;
  while (!m_quit.load() && !m_closed && (options.maxFrames < 0 || frames < options.maxFrames)) {
    auto now = clock::now();
    float dt = kFixedStep;
    if (!options.fixedStep) {
      // Real clock, but a stall (debugger, suspended window) must not become one huge step.
      dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
      if (frames == 0) dt = kFixedStep;
    }
    last = now;
    RunFrame(dt);
    ++frames;
    if (m_quitCondition && m_quitCondition()) break;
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
