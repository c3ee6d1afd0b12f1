// The report's words in one language, read from the translation file (assets/translations.csv) the
// way the translation service reads it, without the service: the command line has no scene. A key
// missing in the language falls back to English, then to the key itself.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/language_code.h"

namespace report {

class ReportTexts {
 public:
  // Reads `csvPath`; false with `error` when it cannot be read.
  bool Load(const std::string& csvPath, LanguageCode language, std::string& error);
  // Texts given directly (tests).
  void Set(std::string key, std::string text) { m_texts[std::move(key)] = std::move(text); }

  std::string Get(std::string_view key, const std::vector<std::string>& parameters = {}) const;
  LanguageCode language() const { return m_language; }
  // The language's tag for shaping ("ja", "ar", "zh-cn", ...).
  std::string Tag() const;

 private:
  LanguageCode m_language = LanguageCode::EN;
  std::map<std::string, std::string, std::less<>> m_texts;
};

}  // namespace report
