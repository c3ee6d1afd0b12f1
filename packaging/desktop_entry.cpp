// Build helper for the package: writes the desktop entry with its Name, GenericName, Comment and
// Keywords in every language of the translation file, so that the desktop's menu speaks the child's
// language. usage: desktop_entry TRANSLATIONS.csv TEMPLATE.desktop OUT.desktop
// The template holds the English lines; each translated line follows its English one.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/translation_file.h"

namespace {

// The desktop entry's key and the translation key that holds its text.
const std::pair<std::string_view, std::string_view> kKeys[] = {
    {"Name", "^appTitle1"},
    {"GenericName", "^desktopGenericName"},
    {"Comment", "^desktopComment"},
    {"Keywords", "^desktopKeywords"},
};

// The locale names of the desktop entry for the translation file's language columns.
const std::map<std::string_view, std::string_view> kLocales = {
    {"ES", "es"}, {"DE", "de"}, {"PL", "pl"}, {"IT", "it"}, {"PT", "pt"}, {"RU", "ru"}, {"CZ", "cs"}, {"FR", "fr"},
    {"NL", "nl"}, {"TR", "tr"}, {"VI", "vi"}, {"JA", "ja"}, {"HI", "hi"}, {"ZH", "zh"}, {"AR", "ar"}, {"CA", "ca"},
    {"HR", "hr"}, {"DK", "da"}, {"FI", "fi"}, {"EL", "el"}, {"HU", "hu"}, {"ID", "id"}, {"KO", "ko"}, {"MS", "ms"},
    {"NO", "nb"}, {"RO", "ro"}, {"SK", "sk"}, {"SV", "sv"}, {"TH", "th"}, {"UK", "uk"},
};

// A cell as the translation service reads it: outer quotes dropped, doubled quotes made single.
std::string Unquote(std::string_view cell) {
  if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
    std::string out;
    cell = cell.substr(1, cell.size() - 2);
    for (size_t i = 0; i < cell.size(); ++i) {
      out += cell[i];
      if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
    }
    return out;
  }
  return std::string(cell);
}

std::string Slurp(const char* path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  *ok = static_cast<bool>(in);
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: desktop_entry TRANSLATIONS.csv TEMPLATE.desktop OUT.desktop\n");
    return 2;
  }
  bool ok = false;
  const std::string csv = Slurp(argv[1], &ok);
  if (!ok) return std::fprintf(stderr, "desktop_entry: cannot read %s\n", argv[1]), 1;
  const std::string templ = Slurp(argv[2], &ok);
  if (!ok) return std::fprintf(stderr, "desktop_entry: cannot read %s\n", argv[2]), 1;

  std::vector<std::string_view> lines = translation_file::SplitLines(csv);
  if (lines.empty()) return std::fprintf(stderr, "desktop_entry: %s is empty\n", argv[1]), 1;
  std::vector<std::string_view> header = translation_file::SplitCells(lines[0], ",");
  std::map<std::string, std::vector<std::string_view>> rows;  // translation key -> cells
  for (std::string_view line : lines) {
    std::vector<std::string_view> cells = translation_file::SplitCells(line, ",");
    if (!cells.empty()) rows[std::string(cells[0])] = cells;
  }

  std::string out;
  std::istringstream in(templ);
  for (std::string line; std::getline(in, line);) {
    out += line + "\n";
    for (const auto& [desktopKey, translationKey] : kKeys) {
      if (!line.starts_with(std::string(desktopKey) + "=")) continue;
      auto row = rows.find(std::string(translationKey));
      if (row == rows.end())
        return std::fprintf(stderr, "desktop_entry: no %s in %s\n", translationKey.data(), argv[1]), 1;
      const std::string english = line.substr(desktopKey.size() + 1);
      for (size_t column = 1; column < header.size() && column < row->second.size(); ++column) {
        auto locale = kLocales.find(header[column]);
        std::string text = Unquote(row->second[column]);
        if (locale == kLocales.end() || text.empty() || text == english) continue;
        if (text.find('\n') != std::string::npos || text.find("\\n") != std::string::npos) {
          return std::fprintf(stderr, "desktop_entry: %s in %.*s holds a line break\n", translationKey.data(),
                              static_cast<int>(header[column].size()), header[column].data()),
                 1;
        }
        out += std::string(desktopKey) + "[" + std::string(locale->second) + "]=" + text + "\n";
      }
    }
  }
  std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
  file << out;
  if (!file) return std::fprintf(stderr, "desktop_entry: cannot write %s\n", argv[3]), 1;
  return 0;
}
