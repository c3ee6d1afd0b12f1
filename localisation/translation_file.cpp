/*
 * Splits the translation text into lines and cells, fills placeholders in looked-up texts and
 * reports faults in a whole file. Check walks the lines itself to keep their numbers, cuts the
 * header and then each entry with SplitCells, and matches cells to the languages it recognised in
 * the header. The lines and cells are views into the caller's text, which must outlive them;
 * Report holds its own strings and can be kept longer. No state is shared between calls.
 */
#include "localisation/translation_file.h"

#include <array>
#include <unordered_set>

namespace translation_file {

namespace {

// In LanguageCode order, as the two lookups below convert between position and value: "CZ" is at
// index 7, the value of CZ.
constexpr std::array<std::string_view, LANGUAGE_CODE_COUNT> kNames = {
    "EN", "ES", "DE", "PL", "IT", "PT", "RU", "CZ", "FR", "NL", "TR", "VI", "JA", "HI", "ZH", "AR",
    "CA", "HR", "DK", "FI", "EL", "HU", "ID", "KO", "MS", "NO", "RO", "SK", "SV", "TH", "UK"};

size_t CountQuotes(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += c == '"';
  return n;
}

// Number of code points, for the padding of "{0,width}".
size_t CodePoints(std::string_view s) {
  // Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx: "é" is the two bytes
  // C3 A9 and counts as one.
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Reads decimal digits from `pos` and leaves `pos` behind them. It fails when there is no digit or
// the value passes 1000000; testing after each digit keeps `out` from overflowing and also bounds
// the padding that Format can be asked for.
bool ParseNumber(std::string_view s, size_t& pos, long& out) {
  size_t start = pos;
  out = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
    out = out * 10 + (s[pos] - '0');
    if (out > 1000000) return false;
    ++pos;
  }
  return pos > start;
}

void SkipSpaces(std::string_view s, size_t& pos) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
}

}  // namespace

std::string_view LanguageName(LanguageCode code) {
  auto i = static_cast<int32_t>(code);
  return i >= 0 && i < LANGUAGE_CODE_COUNT ? kNames[static_cast<size_t>(i)] : std::string_view();
}

std::optional<LanguageCode> LanguageFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<LanguageCode>(i);
  }
  return std::nullopt;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // With `<=` an empty rest is still visited, but adds no line. The loop ends because `start`
  // moves past the size once no LF is left: "a\n\nb" gives "a" and "b".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line, std::string_view delimiter) {
  std::vector<std::string_view> cells;
  // An empty delimiter would match without moving `i`, and the loop below could run forever.
  if (delimiter.empty()) {
    cells.push_back(line);
    return cells;
  }
  // A delimiter cuts when the rest of the line after it holds an even number of quotes. Counting the
  // quotes once and keeping the count of those already passed makes this one pass over the line.
  const size_t total = CountQuotes(line);
  const size_t delimiterQuotes = CountQuotes(delimiter);
  size_t passed = 0;  // quotes in line[0, i)
  size_t cellStart = 0;
  size_t i = 0;
  while (i < line.size()) {
    if (line.compare(i, delimiter.size(), delimiter) == 0) {
      // In ^a,"x,y",z there are two quotes. The first comma has 2 after it and cuts, the second
      // has 1 and does not, the third has 0 and cuts, which leaves ^a, "x,y" and z.
      size_t after = total - passed - delimiterQuotes;
      if (after % 2 == 0) {
        cells.push_back(line.substr(cellStart, i - cellStart));
        passed += delimiterQuotes;
        i += delimiter.size();
        cellStart = i;
        continue;
      }
    }
    passed += line[i] == '"';
    ++i;
  }
  // The last cell is added even when empty, so the result has at least one cell; Check relies on
  // this when it takes cells[0].
  cells.push_back(line.substr(cellStart));
  return cells;
}

// Copies plain text and replaces placeholders in one pass. Arguments go into `out` and are not
// scanned again, so braces inside an argument stay as they are.
std::optional<std::string> Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return std::nullopt;  // a lone closing brace
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    // Doubled braces are tested before a number is parsed, so "{{0}}" comes out as "{0}".
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    size_t pos = i + 1;
    long index = 0;
    if (!ParseNumber(format, pos, index)) return std::nullopt;
    SkipSpaces(format, pos);
    long width = 0;
    bool left = false;
    if (pos < format.size() && format[pos] == ',') {
      ++pos;
      SkipSpaces(format, pos);
      // The minus is taken as a flag for left alignment, so `width` itself is not negative and can
      // be cast below.
      if (pos < format.size() && format[pos] == '-') {
        left = true;
        ++pos;
      }
      if (!ParseNumber(format, pos, width)) return std::nullopt;
      SkipSpaces(format, pos);
    }
    if (pos < format.size() && format[pos] == ':') {
      // A format string means nothing for text arguments; it runs to the closing brace.
      while (pos < format.size() && format[pos] != '}') {
        if (format[pos] == '{') return std::nullopt;
        ++pos;
      }
    }
    if (pos >= format.size() || format[pos] != '}') return std::nullopt;
    if (index < 0 || static_cast<size_t>(index) >= args.size()) return std::nullopt;
    const std::string& arg = args[static_cast<size_t>(index)];
    size_t length = CodePoints(arg);
    // "{0,5}" with "né" has length 2 and gets three spaces in front, "{0,-5}" gets them behind. An
    // argument longer than the width is not cut.
    size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
    if (!left) out.append(pad, ' ');
    out += arg;
    if (left) out.append(pad, ' ');
    i = pos + 1;
  }
  return out;
}

bool Report::HasStructuralFault() const {
  for (const Finding& f : findings) {
    // There is no default label, so a compiler that checks enum switches can point out a Kind that
    // has not been sorted here.
    switch (f.kind) {
      case Finding::Kind::CarriageReturn:
      case Finding::Kind::BadHeaderCell:
      case Finding::Kind::KeyColumnIsLanguage:
      case Finding::Kind::ShortLine:
      case Finding::Kind::RepeatedKey:
      case Finding::Kind::RepeatedLanguage:
      case Finding::Kind::NoHeader: return true;
      case Finding::Kind::EmptyCell:
      case Finding::Kind::MissingCell: break;
    }
  }
  return false;
}

// Findings come in passes: CR characters of all lines, then the header, then the entries, so they
// are not in line order overall.
Report Check(std::string_view text, std::string_view delimiter) {
  Report report;
  // Walk the raw lines to keep their numbers; empty lines are skipped as the service skips them.
  struct Line {
    std::string_view text;
    size_t number;
  };
  std::vector<Line> lines;
  size_t start = 0, number = 1;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) lines.push_back({text.substr(start, end - start), number});
    start = end + 1;
    ++number;
  }
  for (const Line& l : lines) {
    // A blank line ending in CR LF still holds the CR, so it counts as a line and is reported
    // here.
    if (l.text.find('\r') != std::string_view::npos) {
      report.findings.push_back({Finding::Kind::CarriageReturn, l.number, {}, {}, 0, 0});
    }
  }
  if (lines.empty()) {
    report.findings.push_back({Finding::Kind::NoHeader, 0, {}, {}, 0, 0});
    return report;
  }
  std::vector<std::string_view> header = SplitCells(lines[0].text, delimiter);
  // The columns whose cells the service reads: the first of each language (the first entry wins).
  std::vector<bool> firstOfItsLanguage;
  std::array<bool, LANGUAGE_CODE_COUNT> languageSeen{};
  for (size_t i = 0; i < header.size(); ++i) {
    if (auto code = LanguageFromName(header[i])) {
      // Repeated languages are added too, as their columns still take up a cell; leaving them out
      // would shift the languages after them.
      report.languages.push_back(*code);
      bool& seen = languageSeen[static_cast<size_t>(*code)];
      firstOfItsLanguage.push_back(!seen);
      if (seen) {
        report.findings.push_back({Finding::Kind::RepeatedLanguage, lines[0].number, {}, std::string(header[i]), 0, 0});
      }
      seen = true;
      if (i == 0) {
        report.findings.push_back({Finding::Kind::KeyColumnIsLanguage, lines[0].number, {}, std::string(header[i]), 0, 0});
      }
    } else if (i > 0) {
      report.findings.push_back({Finding::Kind::BadHeaderCell, lines[0].number, {}, std::string(header[i]), 0, 0});
    }
  }
  std::unordered_set<std::string_view> seen;
  // One more than the language columns, for the key in the first cell.
  const size_t expected = report.languages.size() + 1;
  for (const Line& l : lines) {
    if (l.text.empty() || l.text[0] != '^') continue;
    ++report.entries;
    std::vector<std::string_view> cells = SplitCells(l.text, delimiter);
    std::string key(cells[0]);
    // A repeated key is reported and its cells are still checked like those of the first entry.
    if (!seen.insert(cells[0]).second) {
      report.findings.push_back({Finding::Kind::RepeatedKey, l.number, key, {}, 0, 0});
    }
    if (cells.size() < expected) {
      report.findings.push_back({Finding::Kind::ShortLine, l.number, key, {}, cells.size(), expected});
    }
    // Cell k + 1 belongs to the k-th recognised language, not to the header cell above it. With
    // the header key,EN,XX,PL the languages are EN and PL, and PL is read from cell 2, under XX.
    for (size_t k = 0; k < report.languages.size(); ++k) {
      if (!firstOfItsLanguage[k]) continue;
      std::string language(LanguageName(report.languages[k]));
      // With EN, ES and DE, the line "^a,Hi" has 2 cells of 4: it gets one ShortLine above and a
      // MissingCell each for ES and DE.
      if (k + 1 >= cells.size()) {
        report.findings.push_back({Finding::Kind::MissingCell, l.number, key, language, 0, 0});
      } else if (cells[k + 1].empty() || cells[k + 1] == "\"\"") {
        report.findings.push_back({Finding::Kind::EmptyCell, l.number, key, language, 0, 0});
      }
    }
  }
  return report;
}

}  // namespace translation_file
