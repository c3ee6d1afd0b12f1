// The engine's shared pseudo-random source (xorshift128). The player seeds it from the system's entropy
// at start (Randomize), so every start draws differently; tests seed it themselves (InitState) to be
// repeatable. Main thread only.
#pragma once
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // Seeds the state from the system's entropy, mixed with the clock.
  static void Randomize();
  // Whether the run was given its seed (InitState after the last Randomize): then the app's other random
  // sources, which would take the clock, take their seeds from this one, so the whole run repeats.
  static bool Repeatable() { return s_repeatable; }
  // An integer in [min, max); returns min when max <= min.
  static int Range(int min, int maxExclusive);
  // A float in [min, max] (both ends included).
  static float Range(float min, float max);
  // A float in [0, 1].
  static float value();
  static uint32_t NextU32();

 private:
  static inline bool s_repeatable = false;
  static inline uint32_t s_x = 123456789u, s_y = 362436069u, s_z = 521288629u, s_w = 88675123u;
};

}  // namespace engine
