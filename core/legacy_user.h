// The records of the two older save formats: LegacyUser (an element of the JSON list in "/zapis.txt",
// and what the preference entries of the first format are read into) and OperationData (the
// statistics of one question). Members keep their declared order; the JSON members carry their names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "localisation/language_code.h"

struct OperationData {
  int32_t firstFactor = 0;
  int32_t secondFactor = 0;
  int32_t wrongAnswers = 0;
  int32_t allAnswers = 0;
  int32_t series = 0;  // the question's series level

  bool operator==(const OperationData&) const = default;
};

struct LegacyUser {
  std::string nick;
  LanguageCode langCode = LanguageCode::EN;
  bool testWrittenAnswer = false;
  bool additionalRange = false;
  int32_t mode = 0;
  int32_t productRangeTo = 0;
  int32_t productRangeFrom = 0;
  int32_t divisionSession = 0;
  int32_t multiplicationSession = 0;
  int32_t learnWrittenAnswer = 0;
  double timeForAnswer = 0;
  int32_t maxFactor = 0;
  std::vector<int32_t> firstFactorNumbers;
  std::vector<int32_t> secondFactorNumbers;
  std::vector<OperationData> multiplication;
  std::vector<OperationData> division;

  bool operator==(const LegacyUser&) const = default;
};

// JSON members named after the fields; a member that is absent (or of another type) keeps the
// field's zero, false or empty value.
void from_json(const nlohmann::json& j, OperationData& d);
void from_json(const nlohmann::json& j, LegacyUser& u);
void to_json(nlohmann::json& j, const OperationData& d);
void to_json(nlohmann::json& j, const LegacyUser& u);
