/*
 * Builds a question's debug text from its two factors as decimal numbers.
 */
#include "core/operations.h"

std::string Operations::ToString() const {
  return "First factor: " + std::to_string(firstFactor) + ", Second factor: " + std::to_string(secondFactor);
}
