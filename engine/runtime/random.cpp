#include "engine/runtime/random.h"

#include <chrono>
#include <random>

namespace engine {

void Random::InitState(uint32_t seed) {
  // Spread the seed over the four words as the usual Mersenne-style initialiser does.
  s_x = seed;
  s_y = s_x * 1812433253u + 1u;
  s_z = s_y * 1812433253u + 1u;
  s_w = s_z * 1812433253u + 1u;
  if ((s_x | s_y | s_z | s_w) == 0) s_w = 1;
  s_repeatable = true;
}

void Random::Randomize() {
  uint32_t entropy = 0;
  try {
    std::random_device device;
    entropy = device();
  } catch (const std::exception&) {
    // No entropy source: the clock alone still differs between starts.
  }
  const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  InitState(entropy ^ static_cast<uint32_t>(now) ^ static_cast<uint32_t>(now >> 32));
  s_repeatable = false;
}

uint32_t Random::NextU32() {
  uint32_t t = s_x ^ (s_x << 11);
  s_x = s_y;
  s_y = s_z;
  s_z = s_w;
  s_w = s_w ^ (s_w >> 19) ^ (t ^ (t >> 8));
  return s_w;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection sampling keeps the draw uniform for every span.
  uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  uint64_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value() { return static_cast<float>(NextU32() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
