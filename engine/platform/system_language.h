// The device's system language, as a phone's player reports it. On this machine it comes from the
// environment as desktop programs read it: the priority list in LANGUAGE ("fr:de:en") first, then the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; "C", "POSIX" or nothing at all is a
// language the platform cannot identify (Unknown). Chinese is reported as Chinese only without a
// region or script; with one it is ChineseSimplified or ChineseTraditional.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SystemLanguage {
  // clang-format off
  Unknown,
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified,
  ChineseTraditional, Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German,
  Greek, Hebrew, Hindi, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian,
  Lithuanian, Malay, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
  Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  // clang-format on
};

// The language of a locale name such as "pl_PL.UTF-8", "de_DE@euro", "zh_TW" or "C".
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// The locale the environment names (LC_ALL, LC_MESSAGES, LANG), or "".
std::string SystemLocale();
// The languages the user asked for, most wanted first: each entry of LANGUAGE that names a language,
// then the locale's. Empty when nothing names one. The app takes the first it has.
std::vector<SystemLanguage> PreferredSystemLanguages();
// The first of PreferredSystemLanguages(), or Unknown.
SystemLanguage CurrentSystemLanguage();

}  // namespace engine
