// Each language's own name, written in that language ("Polski", "العربية", "日本語"), as the language
// screen shows it whatever the current language is, and the country whose flag stands for it.
#pragma once
#include <string_view>

#include "localisation/language_code.h"

// "" for a value outside LanguageCode.
std::string_view OwnLanguageName(LanguageCode code);
// ISO 3166 code of the flag shown for the language ("GB" for English, "BR" for Portuguese); "" for
// Catalan, whose flag is not a country's, and for values outside LanguageCode.
std::string_view FlagCountry(LanguageCode code);
