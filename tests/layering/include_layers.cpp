/*
 * Turns the layout table of a README into rows of folders and checks the quoted includes of a
 * source tree against them. The table from ReadTable goes to Violations, which collects the
 * sources, resolves each include to a path of the tree and asks Reason for a verdict. PlaceOf
 * gives the row of a path, and a greater row number means a lower layer. An empty string stands
 * for "no such file" from Resolve and for "allowed" from Reason. Nothing is kept between calls.
 */
#include "tests/layering/include_layers.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>

namespace layering {
namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The cells of a Markdown table row "| a | b |", trimmed.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  // For "| a | b |" the loop yields "a" and "b" and no empty third cell, because nothing follows
  // the last bar.
  std::istringstream in(line.substr(line.find('|') + 1));
  while (std::getline(in, cell, '|')) {
    const size_t b = cell.find_first_not_of(' ');
    const size_t e = cell.find_last_not_of(' ');
    // A blank cell is kept as an empty string, so the cells after it keep their column.
    cells.push_back(b == std::string::npos ? std::string() : cell.substr(b, e - b + 1));
  }
  return cells;
}

struct Place {
  int row = -1;  // -1: in no folder of the table
  std::string folder;
};

Place PlaceOf(const Table& table, const std::string& path) {
  Place best;
  for (size_t r = 0; r < table.size(); ++r) {
    for (const std::string& folder : table[r]) {
      // The longest match wins whatever the order of the rows: "engine/render/text/f.h" also
      // starts with "engine/render/" but belongs to "engine/render/text/".
      if (StartsWith(path, folder) && folder.size() > best.folder.size()) best = {static_cast<int>(r), folder};
    }
  }
  return best;
}

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".c";
}

bool IsFile(const fs::path& p) {
  // The overload with an error code makes a path that cannot be looked up count as no file instead
  // of throwing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The tree's path of a quoted include: from the root (the include directory), else beside the file;
// empty when it names no file of the tree.
std::string Resolve(const fs::path& root, const std::string& file, const std::string& included) {
  if (IsFile(root / included)) return fs::path(included).lexically_normal().generic_string();
  // Normalising makes the result comparable with the table's folders: "../core/c.h" in
  // storage/up.cpp becomes "core/c.h". A result that still begins with ".." lies outside the tree.
  const fs::path beside = (fs::path(file).parent_path() / included).lexically_normal();
  if (!StartsWith(beside.generic_string(), "..") && IsFile(root / beside)) return beside.generic_string();
  return {};
}

std::string Reason(const Table& table, const std::string& file, const std::string& target) {
  // Must come before the test for "tests/", which lets a test include anything.
  if (StartsWith(file, "tests/engine/")) {
    const bool allowed = StartsWith(target, "engine/") || StartsWith(target, "tests/");
    return allowed ? std::string() : "tests/engine/ includes only engine/ and tests/";
  }
  if (StartsWith(file, "tests/")) return {};
  const Place from = PlaceOf(table, file);
  const Place to = PlaceOf(table, target);
  // A target in no row passes here unless it is a test's file. If it is a source, Violations
  // reports it for its own sake.
  if (to.row < 0) return StartsWith(target, "tests/") ? "sources never include tests/" : std::string();
  // The own folder is let through first, so the row comparison that remains is between two
  // different folders.
  if (from.folder == to.folder || to.row > from.row) return {};
  return from.folder + (to.row == from.row ? " and " + to.folder + " share a row" : " lies below " + to.folder);
}

}  // namespace

Table ReadTable(const std::string& readme) {
  Table table;
  std::istringstream in(readme);
  std::string line;
  bool inSection = false;
  bool inTable = false;
  // The slash before the closing backtick is required, so `words` in a cell is not taken for a
  // folder.
  const std::regex folder("`([A-Za-z0-9_./-]+/)`");
  while (std::getline(in, line)) {
    if (!inSection) {
      inSection = StartsWith(line, "## Layout");
      continue;
    }
    if (!StartsWith(line, "|")) {
      // The first line without a bar ends the table. Before the table only the next "## " heading
      // ends the search, so prose may stand in between.
      if (inTable || StartsWith(line, "## ")) break;
      continue;
    }
    const bool header = !inTable;
    inTable = true;
    const std::vector<std::string> cells = Cells(line);
    if (header || cells.size() < 2 || StartsWith(cells[0], "---")) continue;
    std::vector<std::string> row;
    for (std::sregex_iterator m(cells[1].begin(), cells[1].end(), folder), end; m != end; ++m) row.push_back((*m)[1]);
    // Rows without a folder are dropped and take no number, so row numbers count only rows that
    // name folders.
    if (!row.empty()) table.push_back(std::move(row));
  }
  return table;
}

std::vector<std::string> Violations(const fs::path& root, const Table& table) {
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    // Build folders, the version control's own and hidden ones hold no sources of the tree.
    if (it->is_directory() && (name.front() == '.' || StartsWith(name, "build"))) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && IsSource(it->path())) {
      files.push_back(fs::relative(it->path(), root).generic_string());
    }
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  std::vector<std::string> out;
  // Allows spaces around the "#" and matches only quoted names, so includes in angle brackets are
  // passed over.
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const std::string& file : files) {
    // Such a file has no row to compare with, so it gets this one line and its includes are not
    // read.
    if (!StartsWith(file, "tests/") && PlaceOf(table, file).row < 0) {
      out.push_back(file + ": in no folder of the README's layout table");
      continue;
    }
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = Resolve(root, file, m[1]);
      if (target.empty()) continue;
      const std::string reason = Reason(table, file, target);
      if (!reason.empty()) {
        out.push_back(file + ":" + std::to_string(number) + ": includes \"" + m[1].str() + "\": " + reason);
      }
    }
  }
  return out;
}

}  // namespace layering
