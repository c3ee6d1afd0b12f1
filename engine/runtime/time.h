// The engine clock. Frame time is a 32-bit float, as game engines expose it; the running time is
// also kept in double precision so that long sessions and routine waits do not drift.
#pragma once
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return s_deltaTime; }
  static float time() { return static_cast<float>(s_time); }
  static double timeAsDouble() { return s_time; }
  static int64_t frameCount() { return s_frameCount; }
  // Seconds of real time since the process started (not affected by the fixed step).
  static double realtimeSinceStartup();

  // Called by the frame loop at the start of each frame.
  static void Advance(float dt);
  static void Reset();

 private:
  static inline float s_deltaTime = 0.0f;
  static inline double s_time = 0.0;
  static inline int64_t s_frameCount = 0;
};

}  // namespace engine
