// A small seedable pseudo-random generator owned by one user (App's generator for the offered
// answers). Unlike engine::Random it is not shared, so drawing from it does not move the shared source.
#pragma once
#include <cstdint>
#include <random>

class SeededRandom {
 public:
  SeededRandom() = default;
  explicit SeededRandom(uint32_t seed) : m_engine(seed) {}

  // An integer in [min, maxExclusive), uniformly; returns min when maxExclusive <= min.
  // Rejection sampling keeps every span exactly uniform and the sequence the same on every platform.
  int Next(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do {
      r = m_engine();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
  }

 private:
  std::mt19937 m_engine;
};
