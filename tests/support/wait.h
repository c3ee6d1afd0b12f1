// Waiting in a test for work of another thread (a web request, a worker) that the frames hand back:
// frames run until the condition holds, bounded by wall-clock time rather than a count of frames,
// since a headless frame takes microseconds and a loaded machine may take seconds to answer.
#pragma once
#include <chrono>
#include <thread>

namespace testutil {

// Runs `frame()` until `done()` holds, pausing a millisecond between frames; false when `seconds`
// passed first. Generous by default: a passing test never waits that long.
template <class Done, class Frame>
bool FramesUntil(Done&& done, Frame&& frame, double seconds = 60) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Waits until `done()` holds, without frames (a worker's own effect); false when `seconds` passed first.
template <class Done>
bool Until(Done&& done, double seconds = 60) {
  return FramesUntil(
      done, [] {}, seconds);
}

}  // namespace testutil
