/*
 * Turns a comma-separated translation table into a key-to-text map for one language and answers
 * lookups from it. Load finds the language's column and the English one in the header, then
 * decodes one text per row; Get reads the map and fills in parameters. Tag depends only on the
 * language, which Load stores before it opens the file.
 */
#include "report/report_texts.h"

#include <algorithm>
#include <cctype>

#include "localisation/text_asset.h"
#include "localisation/translation_file.h"

namespace report {
namespace {

// Drops one pair of enclosing quotes, then decodes in a single pass: a backslash followed by n
// becomes a line break and a doubled quote becomes one. The size check keeps a lone quote from
// counting as both ends.
std::string Unescape(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
      out += '"';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

bool ReportTexts::Load(const std::string& csvPath, LanguageCode language, std::string& error) {
  m_language = language;
  TextAsset file = TextAsset::FromFile(csvPath);
  if (!file.text) {
    error = file.error.empty() ? "cannot read " + csvPath : file.error;
    return false;
  }
  const auto lines = translation_file::SplitLines(*file.text);
  if (lines.empty()) {
    error = csvPath + " has no header";
    return false;
  }
  const auto header = translation_file::SplitCells(lines[0], ",");
  const std::string_view wanted = translation_file::LanguageName(language);
  // Zero means "not found": column 0 holds the keys, so the search starts at 1.
  size_t column = 0, english = 0;
  for (size_t i = 1; i < header.size(); ++i) {
    if (header[i] == wanted) column = i;
    if (header[i] == "EN") english = i;
  }
  for (size_t l = 1; l < lines.size(); ++l) {
    if (lines[l].empty() || lines[l].front() != '^') continue;
    const auto cells = translation_file::SplitCells(lines[l], ",");
    // Keys are stored without their leading caret, so Get has to be asked without it too.
    std::string key(cells[0].substr(1));
    std::string text;
    if (column && column < cells.size()) text = Unescape(cells[column]);
    // A cell holding a single space counts as untranslated, like an empty one.
    if ((text.empty() || text == " ") && english && english < cells.size()) text = Unescape(cells[english]);
    // Phrase-break marks guide the app's own line breaking; Pango breaks by itself.
    for (size_t at; (at = text.find("\u200b")) != std::string::npos;) text.erase(at, 3);
    // A key that occurs twice keeps its last row.
    m_texts[std::move(key)] = std::move(text);
  }
  return true;
}

std::string ReportTexts::Get(std::string_view key, const std::vector<std::string>& parameters) const {
  auto it = m_texts.find(key);
  std::string text = it == m_texts.end() || it->second.empty() ? std::string(key) : it->second;
  if (parameters.empty()) return text;
  // When formatting yields no value, the text is returned with its placeholders unfilled.
  return translation_file::Format(text, parameters).value_or(text);
}

std::string ReportTexts::Tag() const {
  // The cases are languages whose tag is not simply the lower-case form of their name in the
  // table.
  switch (m_language) {
    case LanguageCode::CZ: return "cs";
    case LanguageCode::DK: return "da";
    case LanguageCode::ZH: return "zh-cn";
    case LanguageCode::NO: return "nb";
    default: break;
  }
  std::string tag(translation_file::LanguageName(m_language));
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
  return tag;
}

}  // namespace report
