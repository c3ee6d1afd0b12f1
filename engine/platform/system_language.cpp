/*
 * Turns locale names from the environment into SystemLanguage values. SystemLanguageFromLocale
 * does the parsing; PreferredSystemLanguages feeds it each entry of LANGUAGE and then the result
 * of SystemLocale, and CurrentSystemLanguage takes the front of that list. Nothing is cached, so
 * each call reads the environment again.
 */
#include "engine/platform/system_language.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

struct Entry {
  std::string_view code;  // ISO 639 code
  SystemLanguage language;
};

// Codes must be lower case, since the lookup compares them with a lowered string. Several codes
// may share a language, as "he" and "iw" do. Chinese has no row because it is decided before the
// table is searched.
constexpr Entry kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hi", SystemLanguage::Hindi},         {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"ms", SystemLanguage::Malay},         {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"hr", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // Drop the codeset and the modifier: "de_DE.UTF-8@euro" -> "de_DE".
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Tested after the codeset is cut off, so "C.UTF-8" counts as "C" too.
  if (locale.empty() || locale == "C" || locale == "POSIX") return SystemLanguage::Unknown;
  size_t sep = locale.find_first_of("_-");
  std::string language = Lower(locale.substr(0, sep));
  // Without the npos check, sep + 1 would wrap to 0 and a bare "zh" would get "zh" as its region,
  // ending up as ChineseSimplified instead of Chinese.
  std::string rest = sep == std::string_view::npos ? std::string() : Lower(locale.substr(sep + 1));
  if (language == "zh") {
    if (rest.empty()) return SystemLanguage::Chinese;
    // The script matches as a prefix because a region may follow it: "zh_Hant_HK" leaves
    // "hant_hk". Any other non-empty rest, such as "cn" or "sg", gives ChineseSimplified.
    bool traditional = rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo";
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  for (const Entry& e : kLanguages) {
    if (e.code == language) return e.language;
  }
  return SystemLanguage::Unknown;
}

std::string SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

std::vector<SystemLanguage> PreferredSystemLanguages() {
  std::vector<SystemLanguage> out;
  auto add = [&](std::string_view locale) {
    SystemLanguage language = SystemLanguageFromLocale(locale);
    if (language != SystemLanguage::Unknown) out.push_back(language);
  };
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest = list;
    // For "fr:de", the first pass adds "fr" and leaves "de"; the second finds no colon, adds "de"
    // and empties the rest, which ends the loop. Empty entries map to Unknown and are dropped.
    while (!rest.empty()) {
      size_t colon = rest.find(':');
      add(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  // Duplicates stay: LANGUAGE "de:en" with the locale "de_DE.UTF-8" gives German, English, German.
  add(SystemLocale());
  return out;
}

SystemLanguage CurrentSystemLanguage() {
  std::vector<SystemLanguage> languages = PreferredSystemLanguages();
  return languages.empty() ? SystemLanguage::Unknown : languages.front();
}

}  // namespace engine
