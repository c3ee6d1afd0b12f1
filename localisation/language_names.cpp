/*
 * Looks up a language's own name and flag country in one constant table indexed by the value of
 * LanguageCode. Both public functions go through Find and turn its null, for a value outside the
 * table, into an empty view. The views point at string literals, so they stay valid for the whole
 * run.
 */
#include "localisation/language_names.h"

namespace {
// A row does not hold its code: one put in the wrong place compiles and gives another language's
// name.
struct Entry {
  std::string_view name;
  std::string_view country;
};
// In LanguageCode order. Portuguese texts are Brazilian; Arabic takes the flag of Saudi Arabia.
constexpr Entry kLanguages[LANGUAGE_CODE_COUNT] = {
    {"English", "GB"},    {"Español", "ES"},    {"Deutsch", "DE"},          {"Polski", "PL"},   {"Italiano", "IT"},
    {"Português", "BR"},  {"Русский", "RU"},    {"Čeština", "CZ"},          {"Français", "FR"}, {"Nederlands", "NL"},
    {"Türkçe", "TR"},     {"Tiếng Việt", "VN"}, {"日本語", "JP"},           {"हिन्दी", "IN"},    {"中文", "CN"},
    {"العربية", "SA"},    {"Català", ""},       {"Hrvatski", "HR"},         {"Dansk", "DK"},    {"Suomi", "FI"},
    {"Ελληνικά", "GR"},   {"Magyar", "HU"},     {"Bahasa Indonesia", "ID"}, {"한국어", "KR"},   {"Bahasa Melayu", "MY"},
    {"Norsk", "NO"},      {"Română", "RO"},     {"Slovenčina", "SK"},       {"Svenska", "SE"},  {"ไทย", "TH"},
    {"Українська", "UA"},
};

const Entry* Find(LanguageCode code) {
  const auto i = static_cast<int32_t>(code);
  // PL is 3 and gives the fourth row; -1 and 31 give null.
  return i >= 0 && i < LANGUAGE_CODE_COUNT ? &kLanguages[i] : nullptr;
}
}  // namespace

std::string_view OwnLanguageName(LanguageCode code) {
  const Entry* e = Find(code);
  return e ? e->name : std::string_view();
}

std::string_view FlagCountry(LanguageCode code) {
  const Entry* e = Find(code);
  return e ? e->country : std::string_view();
}
