/*
 * Checks the layering check itself and, through it, the project's own tree. The README's table is
 * read once and used in three ways: against the real sources, for the expected order of its
 * folders, and against small trees written into temporary folders. Only the last test brings its
 * own README text, to pin down which lines ReadTable takes. Violations are compared as one joined
 * text, where the empty string means none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layering/include_layers.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty text, which then shows up as an empty table.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// One string instead of a list lets a failed comparison print every violation on its own line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

const std::string& Readme() {
  static const std::string text = ReadFile(fs::path(TT_SOURCE_DIR) / "README.md");
  return text;
}

// Row numbers grow downward, so "above" is a smaller number. A folder that is not in the table
// gives -1, which would pass for the topmost, so the callers also check for 0 or more.
int RowOf(const layering::Table& table, const std::string& folder) {
  for (size_t r = 0; r < table.size(); ++r) {
    for (const std::string& f : table[r]) {
      if (f == folder) return static_cast<int>(r);
    }
  }
  return -1;
}

// A small tree written into a temporary folder: files by path with their text.
struct Tree {
  testutil::TempDir dir;
  // Missing parent folders are made on the way, and an existing file of the same path is replaced.
  void Write(const std::string& path, const std::string& text) const {
    const fs::path p = fs::path(dir.path()) / path;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
};

}  // namespace

TEST(Layering, TheTreeKeepsToTheReadmeTable) {
  const layering::Table table = layering::ReadTable(Readme());
  // Stops here because without a table every source outside tests/ would be reported.
  ASSERT_FALSE(table.empty()) << "no table under \"## Layout\" in README.md";
  EXPECT_EQ(Joined(layering::Violations(TT_SOURCE_DIR, table)), "");
}

TEST(Layering, TheReadmeTableOrdersTheFolders) {
  const layering::Table table = layering::ReadTable(Readme());
  // Top first: each folder strictly above the next.
  const std::vector<std::string> descending = {"app/",           "demo/",          "scene/",     "ui/practice/",
                                               "report/",        "history/",       "core/",      "ui/framework/",
                                               "localisation/",  "engine/player/", "engine/ui/", "engine/render/text/",
                                               "engine/render/", "engine/runtime/"};
  // Compares neighbours only, 13 pairs for 14 folders. The last folder needs no check of its own:
  // it must lie below a row that is 0 or more, which a missing one, at -1, does not.
  for (size_t i = 0; i + 1 < descending.size(); ++i) {
    EXPECT_GE(RowOf(table, descending[i]), 0) << descending[i];
    EXPECT_LT(RowOf(table, descending[i]), RowOf(table, descending[i + 1]))
        << descending[i] << " above " << descending[i + 1];
  }
  EXPECT_EQ(RowOf(table, "ui/settings/"), RowOf(table, "ui/practice/"));
  EXPECT_EQ(RowOf(table, "tools/"), RowOf(table, "ui/practice/"));
  EXPECT_GE(RowOf(table, "packaging/"), 0);
  EXPECT_LT(RowOf(table, "packaging/"), RowOf(table, "app/"));
}

// The real README's table over a planted tree: each case adds one file to a tree that otherwise keeps
// to the table, and names the violation it must give (empty: none).
TEST(Layering, PlantedIncludesAgainstTheReadmeTable) {
  const layering::Table table = layering::ReadTable(Readme());
  struct Case {
    const char* what;
    const char* path;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"downward", "core/a.cpp", "#include \"storage/s.h\"\n#include \"engine/runtime/r.h\"\n", ""},
      {"own folder, also by a relative name", "core/b.cpp", "#include \"core/c.h\"\n#include \"c.h\"\n", ""},
      {"a library's header", "core/d.cpp", "#include \"gtest/gtest.h\"\n#include <vector>\n", ""},
      {"upward", "storage/planted.cpp", "// the planted one\n#include \"core/c.h\"\n",
       "storage/planted.cpp:2: includes \"core/c.h\": storage/ lies below core/\n"},
      {"upward by a relative name", "storage/up.cpp", "#include \"../core/c.h\"\n",
       "storage/up.cpp:1: includes \"../core/c.h\": storage/ lies below core/\n"},
      {"sideways in one row", "ui/practice/p.cpp", "#include \"ui/settings/t.h\"\n",
       "ui/practice/p.cpp:1: includes \"ui/settings/t.h\": ui/practice/ and ui/settings/ share a row\n"},
      {"a floor below its own subfolder's row", "engine/render/r.cpp", "  #  include \"engine/render/text/f.h\"\n",
       "engine/render/r.cpp:1: includes \"engine/render/text/f.h\": engine/render/ lies below engine/render/text/\n"},
      {"the framework reaching for the app", "ui/framework/g.cpp", "#include \"core/c.h\"\n",
       "ui/framework/g.cpp:1: includes \"core/c.h\": ui/framework/ lies below core/\n"},
      {"a folder that joined no row", "newfolder/n.cpp", "",
       "newfolder/n.cpp: in no folder of the README's layout table\n"},
      {"a source including a test helper", "core/e.cpp", "#include \"tests/support/h.h\"\n",
       "core/e.cpp:1: includes \"tests/support/h.h\": sources never include tests/\n"},
      {"an engine test reaching for the app", "tests/engine/ui/x_test.cpp",
       "#include \"engine/runtime/r.h\"\n#include \"tests/support/h.h\"\n#include \"core/c.h\"\n",
       "tests/engine/ui/x_test.cpp:3: includes \"core/c.h\": tests/engine/ includes only engine/ and tests/\n"},
      {"an app test includes anything", "tests/core/y_test.cpp", "#include \"scene/k.h\"\n#include \"core/c.h\"\n", ""},
      {"build folders are not read", "build/debug/z.cpp", "#include \"core/c.h\"\n", ""},
  };
  for (const Case& c : cases) {
    // A new tree for each case, so one planted file cannot add to the violations of the next.
    Tree tree;
    // The headers have to exist, because an include that names no file of the tree is skipped and
    // the case would then pass or fail for the wrong reason.
    for (const char* header : {"core/c.h", "storage/s.h", "engine/runtime/r.h", "ui/settings/t.h",
                               "engine/render/text/f.h", "tests/support/h.h", "scene/k.h"}) {
      tree.Write(header, "#pragma once\n");
    }
    // Also shows that the table has a place for each of these folders outside tests/; otherwise
    // the planted file would not be the only cause of a violation.
    ASSERT_EQ(Joined(layering::Violations(tree.dir.path(), table)), "") << "the tree before the plant";
    tree.Write(c.path, c.text);
    EXPECT_EQ(Joined(layering::Violations(tree.dir.path(), table)), c.expected) << c.what;
  }
}

TEST(Layering, TheTableIsTheFirstOneOfTheLayoutSection) {
  // Holds several things that must not be taken: a table before the section, a folder named in
  // prose, a word without a slash, a row without folders and a second table after a blank line.
  const std::string readme =
      "# x\n| a | `other/` |\n\n## Layout: rows\n\ntext `notafolder/`\n\n| layer | folders |\n| --- | --- |\n"
      "| top | `app/` (with `words`), `demo/` |\n| | no folder here |\n| bottom | `engine/` |\n\n"
      "| later | `ignored/` |\n## Next\n";
  // The row without folders leaves no gap: `engine/` is row 1, not row 2.
  const layering::Table expected = {{"app/", "demo/"}, {"engine/"}};
  EXPECT_EQ(layering::ReadTable(readme), expected);
  // A table alone is not enough; without the "## Layout" heading it is never looked at.
  EXPECT_TRUE(layering::ReadTable("# no layout section\n| a | `b/` |\n").empty());
}
