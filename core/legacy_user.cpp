/*
 * Converts the two legacy records to and from JSON, through the from_json and to_json overloads
 * that nlohmann::json finds by argument-dependent lookup. Reading fills an existing record member
 * by member, and writing builds a new object under the same names, so a name changed on one side
 * must change on the other. App then turns the records it has read into profiles.
 */
#include "core/legacy_user.h"

#include <nlohmann/json.hpp>

#include "storage/json_fields.h"

using json_fields::Read;

void from_json(const nlohmann::json& j, OperationData& d) {
  Read(j, "firstFactor", d.firstFactor);
  Read(j, "secondFactor", d.secondFactor);
  Read(j, "wrongAnswers", d.wrongAnswers);
  Read(j, "allAnswers", d.allAnswers);
  // Of the statistics, only the series level reaches the new profile: factors 7 and 8 with series
  // 3 set cell (7, 8) to 3.
  Read(j, "series", d.series);
}

void from_json(const nlohmann::json& j, LegacyUser& u) {
  Read(j, "nick", u.nick);
  Read(j, "langCode", u.langCode);
  Read(j, "testWrittenAnswer", u.testWrittenAnswer);
  Read(j, "additionalRange", u.additionalRange);
  Read(j, "mode", u.mode);
  Read(j, "productRangeTo", u.productRangeTo);
  Read(j, "productRangeFrom", u.productRangeFrom);
  // A value left at 0 by an absent member makes AreUserSettingsInvalid true, and the settings are
  // reset.
  Read(j, "divisionSession", u.divisionSession);
  Read(j, "multiplicationSession", u.multiplicationSession);
  Read(j, "learnWrittenAnswer", u.learnWrittenAnswer);
  Read(j, "timeForAnswer", u.timeForAnswer);
  // Absent, this stays 0, which LoadSecondLegacy replaces with LEGACY_MAX_FACTOR_NUMBERS.
  Read(j, "maxFactor", u.maxFactor);
  Read(j, "firstFactorNumbers", u.firstFactorNumbers);
  Read(j, "secondFactorNumbers", u.secondFactorNumbers);
  Read(j, "multiplication", u.multiplication);
  Read(j, "division", u.division);
}

void to_json(nlohmann::json& j, const OperationData& d) {
  j = nlohmann::json{{"firstFactor", d.firstFactor},
                     {"secondFactor", d.secondFactor},
                     {"wrongAnswers", d.wrongAnswers},
                     {"allAnswers", d.allAnswers},
                     {"series", d.series}};
}

void to_json(nlohmann::json& j, const LegacyUser& u) {
  // Starting from array() writes an empty list as []; a default json value would be null.
  nlohmann::json multiplication = nlohmann::json::array(), division = nlohmann::json::array();
  for (const auto& d : u.multiplication) multiplication.push_back(d);
  for (const auto& d : u.division) division.push_back(d);
  j = nlohmann::json{{"nick", u.nick},
                     {"langCode", static_cast<int32_t>(u.langCode)},
                     {"testWrittenAnswer", u.testWrittenAnswer},
                     {"additionalRange", u.additionalRange},
                     {"mode", u.mode},
                     {"productRangeTo", u.productRangeTo},
                     {"productRangeFrom", u.productRangeFrom},
                     {"divisionSession", u.divisionSession},
                     {"multiplicationSession", u.multiplicationSession},
                     {"learnWrittenAnswer", u.learnWrittenAnswer},
                     {"timeForAnswer", u.timeForAnswer},
                     {"maxFactor", u.maxFactor},
                     {"firstFactorNumbers", u.firstFactorNumbers},
                     {"secondFactorNumbers", u.secondFactorNumbers},
                     {"multiplication", multiplication},
                     {"division", division}};
}
