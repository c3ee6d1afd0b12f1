// Parsing of automation scripts: steps, quoting, and the errors a bad script reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/script.h"

using namespace engine;

namespace {

struct ParseCase {
  const char* source;
  const char* error;  // empty: parses
  std::vector<std::string> args;  // of the first step
};

class ParseScriptTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseScriptTest, StepsAndTheirArguments) {
  std::string error;
  auto steps = ParseScript(GetParam().source, &error);
  if (*GetParam().error) {
    EXPECT_FALSE(steps);
    EXPECT_EQ(error, GetParam().error);
  } else {
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ((*steps)[0].args, GetParam().args);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseScriptTest,
    ::testing::Values(
        ParseCase{"# comment\n\ntap Canvas/NAUKA START/Next\n", "", {"Canvas/NAUKA START/Next"}},
        ParseCase{"tap \"//My Button\"", "", {"//My Button"}},
        ParseCase{"expect-text \"a b/c\" \"x \\\"y\\\"\"", "", {"a b/c", "x \"y\""}},
        ParseCase{"expect-text Canvas/Name Field Ada", "", {"Canvas/Name Field Ada"}},
        ParseCase{"expect-active Canvas/TEST WYNIK false", "", {"Canvas/TEST WYNIK", "false"}},
        ParseCase{"wait-log Plik nie istnieje 2.5", "", {"Plik nie istnieje", "2.5"}},
        ParseCase{"frames 3\nquit", "", {"3"}},
        ParseCase{"frames 3\nfly away", "line 2: unknown step 'fly'", {}},
        ParseCase{"frames -1", "line 1: frames needs a whole number", {}},
        ParseCase{"expect-active X maybe", "line 1: expect-active needs true or false last", {}},
        ParseCase{"wait-log text", "line 1: wait-log needs two arguments", {}},
        ParseCase{"tap \"open", "line 1: unterminated quote", {}},
        ParseCase{"quit now", "line 1: quit takes no arguments", {}},
        ParseCase{"drag //Language List -900", "", {"//Language List", "-900"}},
        ParseCase{"drag //List far", "line 1: drag needs a distance last", {}}));

}  // namespace
