// One question: a pair of factors. Multiplication asks firstFactor x secondFactor; division asks
// (firstFactor * secondFactor) : secondFactor, whose answer is firstFactor.
#pragma once
#include <cstdint>
#include <string>

struct Operations {
  int32_t firstFactor = 0;
  int32_t secondFactor = 0;

  Operations() = default;
  Operations(int32_t firstFactor, int32_t secondFactor) : firstFactor(firstFactor), secondFactor(secondFactor) {}

  // Debug text: "First factor: 7, Second factor: 8".
  std::string ToString() const;

  bool operator==(const Operations&) const = default;
};
