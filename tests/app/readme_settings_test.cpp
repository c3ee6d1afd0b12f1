// The README's settings table lists every member of the built-in settings with its default, and no
// member that does not exist.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app_settings_defaults.h"

namespace {

// Flattens nested objects into dotted paths: {"a": {"b": 1}} gives "a.b" -> "1". Arrays and empty
// objects count as leaves. Values are kept as JSON text, so strings carry their quotes.
void Leaves(const nlohmann::json& node, const std::string& prefix, std::map<std::string, std::string>* out) {
  if (node.is_object() && !node.empty()) {
    for (const auto& [key, value] : node.items()) Leaves(value, prefix.empty() ? key : prefix + "." + key, out);
  } else {
    (*out)[prefix] = node.dump();
  }
}

TEST(Readme, SettingsTableMatchesTheBuiltInDefaults) {
  std::ifstream in(std::string(TT_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in) << "README.md not found";
  std::map<std::string, std::string> table;  // member -> default, from rows "| `a.b` | `default` | ... |"
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    // A second-level heading opens or ends the section; "### " does not match the prefix, so
    // subsections stay inside it.
    if (line.rfind("## ", 0) == 0) inSection = line == "## Settings file";
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    // In "| `a.b` | `5` | x |" the name starts at 3 and nameEnd is 6. The separator is five
    // characters long, so the value starts at 11 and ends before 12.
    const size_t nameEnd = line.find("` | `", 3);
    // A missing name end is passed on as npos, so the one assertion below covers both.
    const size_t valueEnd = nameEnd == std::string::npos ? nameEnd : line.find("` | ", nameEnd + 5);
    ASSERT_NE(valueEnd, std::string::npos) << "row not in the form | `member` | `default` | meaning |: " << line;
    table[line.substr(3, nameEnd - 3)] = line.substr(nameEnd + 5, valueEnd - nameEnd - 5);
  }
  std::map<std::string, std::string> defaults;
  Leaves(nlohmann::json::parse(app::DefaultSettingsJson()), "", &defaults);
  for (const auto& [member, value] : defaults) {
    auto it = table.find(member);
    if (it == table.end()) {
      ADD_FAILURE() << "README's settings table lacks " << member << " (default " << value << ")";
    } else {
      // Parsing and dumping again evens out spacing, so only the value itself is compared.
      EXPECT_EQ(nlohmann::json::parse(it->second).dump(), value) << "default of " << member;
    }
  }
  for (const auto& [member, value] : table) {
    EXPECT_TRUE(defaults.count(member)) << "README lists " << member << ", which the defaults do not have";
  }
}

}  // namespace
