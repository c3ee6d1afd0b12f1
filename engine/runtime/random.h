// The engine's shared pseudo-random source (xorshift128). Seedable so that tests are repeatable.
// Main thread only.
#pragma once
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // An integer in [min, max); returns min when max <= min.
  static int Range(int min, int maxExclusive);
  // A float in [min, max] (both ends included).
  static float Range(float min, float max);
  // A float in [0, 1].
  static float value();
  static uint32_t NextU32();

 private:
  static inline uint32_t s_x = 123456789u, s_y = 362436069u, s_z = 521288629u, s_w = 88675123u;
};

}  // namespace engine
