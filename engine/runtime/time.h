// The engine clock. Frame time is a 32-bit float, as game engines expose it; the running time is
// also kept in double precision so that long sessions and routine waits do not drift.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Time {
 public:
  static float deltaTime() { return s_deltaTime; }
  static float time() { return static_cast<float>(s_time); }
  static double timeAsDouble() { return s_time; }
  static int64_t frameCount() { return s_frameCount; }
  // Seconds of real time since the process started (not affected by the fixed step).
  static double realtimeSinceStartup();
  // Seconds since the program was started (exec), as the kernel records the process's start in
  // `statPath` (field 22 of /proc/<pid>/stat, in clock ticks since boot, against CLOCK_BOOTTIME): this
  // counts the loading of shared libraries, which happens before any of our code runs. Without /proc,
  // the time since static initialisation (realtimeSinceStartup).
  static double SecondsSinceExec(const std::string& statPath = "/proc/self/stat");
  // The start time (field 22) of a /proc/<pid>/stat text; nothing when the text is malformed.
  static std::optional<uint64_t> ParseStartTicks(std::string_view stat);

  // Called by the frame loop at the start of each frame.
  static void Advance(float dt);
  static void Reset();

 private:
  static inline float s_deltaTime = 0.0f;
  static inline double s_time = 0.0;
  static inline int64_t s_frameCount = 0;
};

}  // namespace engine
