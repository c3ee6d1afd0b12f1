// One profile: the settings and the learning progress of one child, stored whole as one file by the
// profile store. The members keep this declared order; the file format lists them in it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/int_matrix.h"
#include "localisation/language_code.h"

class User {
 public:
  // Side length of both series matrices: one row and column per factor value 0 to 300.
  static constexpr int SERIES_SIZE = 301;

  // Constructor values: no name, no matrices, showCubes true, factor ranges 1 to 10, the obsolete
  // numbers range 1 to 4, everything else zero.
  User() = default;

  // A record with every member zero, false or absent: what a stored record holds before any of its
  // members is read (the constructor does not run for a record that is read).
  static User Blank();

  std::optional<std::string> nick;  // absent (null) until named
  LanguageCode langCode = LanguageCode::EN;
  bool testWrittenAnswer = false;
  bool additionalRange = false;
  bool showCubes = true;
  int32_t mode = 0;  // a Mode value
  int32_t productRangeTo = 0;
  int32_t productRangeFrom = 0;
  int32_t factorAMinValue = 1;
  int32_t factorAMaxValue = 10;
  int32_t factorBMinValue = 1;
  int32_t factorBMaxValue = 10;
  int32_t divisionSession = 0;
  int32_t multiplicationSession = 0;
  int32_t learnWrittenAnswer = 0;  // percentage from which lessons ask for written answers
  double timeForAnswer = 0;        // seconds per test question
  int32_t maxFactor = 0;
  std::optional<IntMatrix> multiplicationSeries;  // [firstFactor, secondFactor] -> series level 0..5
  std::optional<IntMatrix> divisionSeries;
  int32_t numbersRangeFrom = 1;  // obsolete; read only by the factor-range repair
  int32_t numbersRangeTo = 4;

  bool operator==(const User&) const = default;
};
