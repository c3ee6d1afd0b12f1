#include "engine/runtime/time.h"

#include <chrono>

namespace engine {
namespace {
const auto g_start = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::Advance(float dt) {
  s_deltaTime = dt;
  s_time += static_cast<double>(dt);
  ++s_frameCount;
}

void Time::Reset() {
  s_deltaTime = 0.0f;
  s_time = 0.0;
  s_frameCount = 0;
}

}  // namespace engine
