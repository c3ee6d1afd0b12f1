// The text format of the translation file, shared by the translation service and the translator's
// tool: lines split at LF (empty lines dropped), cells split at each delimiter that lies outside
// double quotes, a header naming the language columns, comment lines starting with "#" and entry
// lines starting with "^". Also the composite formatting ("{0}", "{{") that lookups apply.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/language_code.h"

namespace translation_file {

// The member name of `code` ("PL"), or "" for a value outside the enumeration.
std::string_view LanguageName(LanguageCode code);
// The member whose name is exactly `name` (case-sensitive).
std::optional<LanguageCode> LanguageFromName(std::string_view name);

// The lines of `text`, split at each LF; empty lines are dropped. A CR before the LF stays in the line.
std::vector<std::string_view> SplitLines(std::string_view text);

// The cells of `line`: it is cut at each occurrence of `delimiter` that is followed by an even number
// of double-quote characters up to the end of the line (so a delimiter inside a quoted cell does not
// cut). Cells are returned verbatim. Linear in the length of the line. An empty delimiter does not cut.
std::vector<std::string_view> SplitCells(std::string_view line, std::string_view delimiter);

// Composite formatting: "{i}" (optionally "{i,width}" and "{i:format}", the format part ignored) takes
// args[i]; "{{" and "}}" are literal braces. Returns nothing when the format is malformed or names an
// argument that does not exist.
std::optional<std::string> Format(std::string_view format, const std::vector<std::string>& args);

// One structural finding about a file, for the translator's tool.
struct Finding {
  enum class Kind {
    CarriageReturn,       // a line holds a CR character
    BadHeaderCell,        // a header cell after the first that is not a language name
    KeyColumnIsLanguage,  // the first header cell is a language name (it shifts every column)
    ShortLine,            // an entry line with fewer cells than language columns
    RepeatedKey,          // an entry whose key an earlier entry already has
    RepeatedLanguage,     // a header cell naming a language an earlier column has (its cells are never read)
    EmptyCell,            // a cell is empty (shown as a space) or two quotes (shown as the missing text)
    MissingCell,          // an entry has no cell for a language
    NoHeader,             // the file has no line at all
  };
  Kind kind;
  size_t line = 0;       // 1-based line number in the file (counting every LF), 0 for the file
  std::string key;       // the entry's key, where there is one
  std::string language;  // the language column concerned, or the header cell
  size_t cells = 0;      // cells found (ShortLine)
  size_t expected = 0;   // cells expected (ShortLine)
};

// What a file holds, read the way the translation service reads it, with every finding.
struct Report {
  std::vector<LanguageCode> languages;  // the recognised language columns in header order
  size_t entries = 0;                   // entry lines
  std::vector<Finding> findings;
  // A fault that makes the service read the file wrongly (as opposed to a missing translation).
  bool HasStructuralFault() const;
};

Report Check(std::string_view text, std::string_view delimiter = ",");

}  // namespace translation_file
