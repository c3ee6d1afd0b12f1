/*
 * Finds and adds banners by language key, and maps LanguageCode values to those keys.
 */
#include "promo/banner_info.h"

#include <array>

namespace {

// LanguageKey indexes this table by the enum's value, so the order must follow LanguageCode. A
// missing entry would be a null pointer, which IsLanguageKey cannot compare.
constexpr std::array<const char*, LANGUAGE_CODE_COUNT> kKeys = {
    "en", "es", "de", "pl", "it", "pt", "ru", "cz", "fr", "nl", "tr", "vi", "ja", "hi", "zh", "ar",
    "ca", "hr", "dk", "fi", "el", "hu", "id", "ko", "ms", "no", "ro", "sk", "sv", "th", "uk",
};

}  // namespace

// The result points into m_entries, so a later Add can invalidate it.
const Banner* LangBanners::Find(std::string_view lang) const {
  for (const Entry& e : m_entries) {
    if (e.first == lang) return &e.second;
  }
  return nullptr;
}

bool LangBanners::Add(std::string lang, Banner banner) {
  if (Has(lang)) return false;
  m_entries.emplace_back(std::move(lang), std::move(banner));
  return true;
}

std::string LanguageKey(LanguageCode code) {
  auto i = static_cast<int32_t>(code);
  if (i < 0 || i >= LANGUAGE_CODE_COUNT) return "en";
  return kKeys[size_t(i)];
}

bool IsLanguageKey(std::string_view key) {
  if (key == "*") return true;
  for (const char* k : kKeys) {
    if (key == k) return true;
  }
  return false;
}
