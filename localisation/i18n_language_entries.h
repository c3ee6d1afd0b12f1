// Shared steps of the components that swap an element's content per language (I18NSwap and
// I18NSelectable): the entry of a language, and the language to show on activation.
#pragma once
#include <vector>

#include "localisation/language_code.h"
#include "localisation/i18n.h"

namespace i18n_entries {

// The first entry for `language`, or nullptr when none matches.
template <class Entry>
const Entry* Find(const std::vector<Entry>& entries, LanguageCode language) {
  for (const Entry& e : entries) {
    if (e.language == language) return &e;
  }
  return nullptr;
}

// The language to show on activation; EN when there is no service.
inline LanguageCode CurrentLanguage() {
  I18N* service = I18N::instance();
  return service ? service->gameLang() : I18N::_defaultLang;
}

}  // namespace i18n_entries
