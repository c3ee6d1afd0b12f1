/*
 * Checks the translation file's reader from the bottom up: cutting text into lines and cells,
 * filling placeholders in a text, and the report on a whole file. Cells keep their quotes and
 * lines keep their CR, so the later stages see the raw text. The cell cutter is held to a regular
 * expression as its reference, on random lines and on one very long line. The report tests build
 * small files in which the line number of a finding is the line's place in the literal, counted
 * from 1.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "localisation/translation_file.h"

using translation_file::Finding;
using V = std::vector<std::string>;

namespace {
// Copies the cells into strings so that they can be compared with expected lists and printed on
// failure.
V Cells(std::string_view line, std::string_view delimiter = ",") {
  V out;
  for (auto c : translation_file::SplitCells(line, delimiter)) out.emplace_back(c);
  return out;
}
}  // namespace

TEST(TranslationFile, CellsAreCutOnlyAtDelimitersOutsideQuotes) {
  struct Case {
    std::string line;
    V cells;
  } cases[] = {
      {"^a,b,c", {"^a", "b", "c"}},
      {"^a,,c,", {"^a", "", "c", ""}},
      {R"(^a,"One, two",x)", {"^a", R"("One, two")", "x"}},
      {R"(^a,"",x)", {"^a", R"("")", "x"}},
      {R"(^a,say "hi" there,x)", {"^a", R"(say "hi" there)", "x"}},
      // An odd number of quotes after every comma: nothing is cut (the regular-expression rule).
      {R"(^a,b,c")", {R"(^a,b,c")"}},
      {"no delimiter", {"no delimiter"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Cells(c.line), c.cells) << c.line;
  // A delimiter may be longer than one character, and quotes protect it just as they protect a
  // comma.
  EXPECT_EQ(Cells("a;;b;;\"c;;d\"", ";;"), (V{"a", "b", "\"c;;d\""}));
  // An empty delimiter cuts nothing: the whole line is the only cell.
  EXPECT_EQ(Cells("a,b", ""), (V{"a,b"}));
}

// The cut rule is the file's regular expression: a comma followed by the lookahead
// (?=(?:[^"]*"[^"]*")*(?![^"]*")). Random short lines are cut by the pattern itself and compared.
TEST(TranslationFile, CellsMatchTheRegularExpressionOnRandomLines) {
  // The leading ^ ties the match to the comma being tested, because the search runs on the rest of
  // the line from that comma; without it a later comma could match instead.
  const std::regex cut(R"(^,(?=(?:[^"]*"[^"]*")*(?![^"]*")))");
  // A fixed seed gives the same lines on each run, so a failure can be repeated.
  std::mt19937 rng(20261222);
  const char alphabet[] = {'a', ',', '"', ' ', '\r'};
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    // Lengths run from 0 to 15, so the empty line is covered too; it must give one empty cell.
    for (int n = static_cast<int>(rng() % 16); n > 0; --n) line += alphabet[rng() % sizeof alphabet];
    V expected;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == ',' && std::regex_search(line.substr(i), cut)) {
        expected.push_back(line.substr(start, i - start));
        // The next cell begins after the comma. What remains after the last cut is added below the
        // loop, even when it is empty.
        start = i + 1;
      }
    }
    expected.push_back(line.substr(start));
    ASSERT_EQ(Cells(line), expected) << line;
  }
}

TEST(TranslationFile, LongLineOfQuotesSplitsCorrectly) {
  // Thousands of quoted cells: the answer a backtracking pattern takes ages on, in one pass here.
  std::string line = "^k";
  for (int i = 0; i < 20000; ++i) line += ",\"x,y\"";
  auto cells = translation_file::SplitCells(line, ",");
  // The key and 20000 quoted cells; a cut at the commas inside the quotes would give 40001.
  ASSERT_EQ(cells.size(), 20001u);
  EXPECT_EQ(cells[20000], "\"x,y\"");
}

TEST(TranslationFile, LinesSplitAtLfDropEmptyLinesAndKeepCr) {
  // The CR on the second line is all that keeps "a\r" different from "a"; the two blank lines
  // vanish and the final LF opens no further line.
  auto lines = translation_file::SplitLines("a\r\n\n\nb\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "a\r");
  EXPECT_EQ(lines[1], "b");
}

// Doubled braces stand for single ones, so "{{{0}}}" gives "{7}". A width of 3 pads on the left
// and -3 on the right, and a format such as D2 leaves the text argument as it is. An index without
// an argument or an unpaired brace gives no result at all, not a partly filled text.
TEST(TranslationFile, CompositeFormat) {
  V args = {"7", "8", "56"};
  struct Case {
    const char* format;
    std::optional<std::string> result;
  } cases[] = {
      {"{0} x {1} = {2}", "7 x 8 = 56"},
      {"{2}={1}{0}", "56=87"},
      {"{{0}} {{{0}}}", "{0} {7}"},
      {"[{0,3}] [{0,-3}]", "[  7] [7  ]"},
      {"{0:D2}", "7"},
      {"{0 }", "7"},
      {"{3}", std::nullopt},
      {"{", std::nullopt},
      {"}", std::nullopt},
      {"{x}", std::nullopt},
      {"{0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(translation_file::Format(c.format, args), c.result) << c.format;
  EXPECT_EQ(translation_file::Format("ąę {0}", {"ż"}), "ąę ż");
}

TEST(TranslationFile, CheckReportsEveryKindOfFault) {
  const char* text =
      "Key,EN,Polish,PL\r\n"
      "# comment\n"
      "^ok,A,x,B\n"
      "^empty,,x,\"\"\n"
      "^short,A\n"
      "^ok,C,x,D\n";
  auto report = translation_file::Check(text);
  EXPECT_EQ(report.languages, (std::vector<LanguageCode>{LanguageCode::EN}));  // "PL\r" is lost
  // The repeated "^ok" counts as an entry as well, so four entry lines give 4; the comment line
  // does not count.
  EXPECT_EQ(report.entries, 4u);
  // The key must match exactly, so leaving it out asks for a finding that carries no key, as for
  // the header line.
  auto has = [&](Finding::Kind kind, size_t line, std::string key = {}) {
    for (const auto& f : report.findings) {
      if (f.kind == kind && f.line == line && f.key == key) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(Finding::Kind::CarriageReturn, 1));
  EXPECT_TRUE(has(Finding::Kind::BadHeaderCell, 1));
  EXPECT_TRUE(has(Finding::Kind::EmptyCell, 4, "^empty"));
  EXPECT_TRUE(has(Finding::Kind::RepeatedKey, 6, "^ok"));
  EXPECT_TRUE(report.HasStructuralFault());

  auto clean = translation_file::Check("Key,EN,PL\n^a,A,\n^b,B\n");
  EXPECT_EQ(clean.languages.size(), 2u);
  // "^a,A," has its PL cell but leaves it empty, which is one finding. "^b,B" ends before PL,
  // which gives two: the short line and the cell missing for PL. The indexes below rely on this
  // order.
  ASSERT_EQ(clean.findings.size(), 3u);
  EXPECT_EQ(clean.findings[0].kind, Finding::Kind::EmptyCell);
  EXPECT_EQ(clean.findings[1].kind, Finding::Kind::ShortLine);
  EXPECT_EQ(clean.findings[2].kind, Finding::Kind::MissingCell);
  EXPECT_EQ(clean.findings[2].language, "PL");

  auto emptyCellsOnly = translation_file::Check("Key,EN\n^a,\n");
  // An empty cell is reported but is no structural fault, whereas an empty file or a header
  // without the Key column is one.
  EXPECT_FALSE(emptyCellsOnly.HasStructuralFault());
  EXPECT_TRUE(translation_file::Check("").HasStructuralFault());
  EXPECT_TRUE(translation_file::Check("EN,PL\n").HasStructuralFault());
}
