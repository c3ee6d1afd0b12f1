// Shared steps of the components that swap an element's content per language: the entry of a
// language, and the registration with the translation service's language event that each instance
// (copies included) makes once when it is first shown and removes when it is destroyed.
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
