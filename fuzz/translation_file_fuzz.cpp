// libFuzzer target for the translation file: the structural check of the translator's tool, the cell
// splitter and the composite formatting. Any text must be checked in time linear in its size, without
// a crash or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/translation_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  translation_file::Report report = translation_file::Check(text);
  // Every finding names a line of the file.
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  for (const auto& f : report.findings) {
    if (f.line > lines) __builtin_trap();
  }
  // The first line doubles as a format string with the other lines as its arguments.
  std::vector<std::string_view> split = translation_file::SplitLines(text);
  if (!split.empty()) {
    std::vector<std::string> args;
    for (size_t i = 1; i < split.size() && i < 8; ++i) args.emplace_back(split[i]);
    (void)translation_file::Format(split[0], args);
    std::vector<std::string_view> cells = translation_file::SplitCells(split[0], ",");
    size_t total = 0;
    for (std::string_view c : cells) total += c.size();
    if (total + cells.size() - 1 != split[0].size()) __builtin_trap();  // cells and cuts cover the line
  }
  return 0;
}
