// The languages of the app. The member names are also the column headers of the translation file and
// the strings stored under the translation service's preference key.
#pragma once
#include <cstdint>

enum class LanguageCode : int32_t {
  // clang-format off
  EN = 0, ES = 1, DE = 2, PL = 3, IT = 4, PT = 5, RU = 6, CZ = 7, FR = 8, NL = 9,
  TR = 10, VI = 11, JA = 12, HI = 13, ZH = 14, AR = 15, CA = 16, HR = 17, DK = 18, FI = 19,
  EL = 20, HU = 21, ID = 22, KO = 23, MS = 24, NO = 25, RO = 26, SK = 27, SV = 28, TH = 29,
  UK = 30,
  // clang-format on
};

// Number of members of LanguageCode (they run from 0 to LANGUAGE_CODE_COUNT - 1).
inline constexpr int32_t LANGUAGE_CODE_COUNT = 31;
