// The arithmetic mode of a profile. A profile's `mode` field stores this value as a 32-bit integer.
#pragma once
#include <cstdint>

enum class Mode : int32_t {
  DIVISION = 0,
  MULTIPLICATION = 1,
};
