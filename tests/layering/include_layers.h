// The layering check: reads the table of the README's "Layout" section (rows top first, each row's
// folders written as `folder/` in its second column) and every quoted #include of the tree's sources,
// and lists the includes that run upward or sideways against it. A file belongs to the longest folder
// of the table that holds it; it may include its own folder and the folders of the rows below its own,
// never a folder of its own row or above. Quoted includes that name no file of the tree (a library's
// header) are not checked. Sources outside every folder of the table (besides tests/) are reported,
// so that a new folder must join the table; tests/engine/ may include only engine/ and tests/.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// The table's rows, top first; each row is its folders with their trailing slash ("core/").
using Table = std::vector<std::vector<std::string>>;

// The first table after the line starting "## Layout" in `readme`'s text; empty when there is none.
Table ReadTable(const std::string& readme);

// One line per include that breaks the table, "FILE:LINE: includes "X": REASON", and one per source
// file outside the table; empty when the tree keeps to it. Folders of the table that do not exist
// are skipped.
std::vector<std::string> Violations(const std::filesystem::path& root, const Table& table);

}  // namespace layering
