// Parsing of automation scripts: steps, quoting, and the errors a bad script reports.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/automation/script.h"

using namespace engine;
using namespace std::string_literals;

namespace {

struct ParseCase {
  std::string source;
  const char* error;              // empty: parses
  std::vector<std::string> args;  // of the first step
  double number = 0;              // of the first step
};

// Names the case after the start of its script.
void PrintTo(const ParseCase& c, std::ostream* out) {
  std::string shown;
  for (char ch : c.source.substr(0, 40))
    shown += ch == '\n' ? std::string("\\n") : ch == '\0' ? std::string("\\0") : std::string(1, ch);
  *out << '"' << shown << (c.source.size() > 40 ? "...\"" : "\"");
}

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
    EXPECT_EQ((*steps)[0].number, GetParam().number);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseScriptTest,
    ::testing::Values(ParseCase{"# comment\n\ntap Canvas/NAUKA START/Next\n", "", {"Canvas/NAUKA START/Next"}},
                      ParseCase{"tap \"//My Button\"", "", {"//My Button"}},
                      ParseCase{"expect-text \"a b/c\" \"x \\\"y\\\"\"", "", {"a b/c", "x \"y\""}},
                      ParseCase{"expect-text Canvas/Name Field Ada", "", {"Canvas/Name Field Ada"}},
                      ParseCase{"expect-active Canvas/TEST WYNIK false", "", {"Canvas/TEST WYNIK", "false"}},
                      ParseCase{"wait-log Plik nie istnieje 2.5", "", {"Plik nie istnieje", "2.5"}, 2.5},
                      ParseCase{"frames 3\nquit", "", {"3"}, 3},
                      ParseCase{"frames 3\nfly away", "line 2: unknown step 'fly'", {}},
                      ParseCase{"expect-active X maybe", "line 1: expect-active needs true or false last", {}},
                      ParseCase{"wait-log text", "line 1: wait-log needs two arguments", {}},
                      ParseCase{"tap \"open", "line 1: unterminated quote", {}},
                      ParseCase{"quit now", "line 1: quit takes no arguments", {}},
                      ParseCase{"drag //Language List -900", "", {"//Language List", "-900"}, -900}));

// Numbers are parsed once, with their ranges; what the driver could not wait for is refused with the
// line and the reason. So are a line holding NUL and a line past the length cap.
INSTANTIATE_TEST_SUITE_P(
    BadSteps, ParseScriptTest,
    ::testing::Values(
        ParseCase{"frames 0", "", {"0"}, 0}, ParseCase{"frames 216000", "", {"216000"}, 216000},
        ParseCase{"seconds 3600", "", {"3600"}, 3600}, ParseCase{"seconds 1e-3", "", {"1e-3"}, 0.001},
        ParseCase{"wait-log x 0", "", {"x", "0"}, 0}, ParseCase{"drag //List -1e4", "", {"//List", "-1e4"}, -10000},
        ParseCase{"frames 1\nframes 99999999999999999999",
                  "line 2: frames needs a whole number from 0 to 216000, not '99999999999999999999'",
                  {}},
        ParseCase{"frames 216001", "line 1: frames needs a whole number from 0 to 216000, not '216001'", {}},
        ParseCase{"frames -1", "line 1: frames needs a whole number from 0 to 216000, not '-1'", {}},
        ParseCase{"frames 2.5", "line 1: frames needs a whole number from 0 to 216000, not '2.5'", {}},
        ParseCase{"frames +2", "line 1: frames needs a whole number from 0 to 216000, not '+2'", {}},
        ParseCase{"seconds 1e-320", "line 1: seconds needs a number from 0 to 3600, not '1e-320'", {}},
        ParseCase{"seconds 1e-400", "line 1: seconds needs a number from 0 to 3600, not '1e-400'", {}},
        ParseCase{"seconds inf", "line 1: seconds needs a number from 0 to 3600, not 'inf'", {}},
        ParseCase{"seconds nan", "line 1: seconds needs a number from 0 to 3600, not 'nan'", {}},
        ParseCase{"seconds 1e300", "line 1: seconds needs a number from 0 to 3600, not '1e300'", {}},
        ParseCase{"seconds 3600.5", "line 1: seconds needs a number from 0 to 3600, not '3600.5'", {}},
        ParseCase{"seconds -0", "line 1: seconds needs a number from 0 to 3600, not '-0'", {}},
        ParseCase{"seconds 0x10", "line 1: seconds needs a number from 0 to 3600, not '0x10'", {}},
        ParseCase{"seconds 1,5", "line 1: seconds needs a number from 0 to 3600, not '1,5'", {}},
        ParseCase{"wait-log x 1e10", "line 1: wait-log needs seconds from 0 to 3600 last, not '1e10'", {}},
        ParseCase{"wait-log x -1", "line 1: wait-log needs seconds from 0 to 3600 last, not '-1'", {}},
        ParseCase{"drag //List far", "line 1: drag needs a distance from -10000 to 10000 last, not 'far'", {}},
        ParseCase{"drag //List -1e9", "line 1: drag needs a distance from -10000 to 10000 last, not '-1e9'", {}},
        ParseCase{"drag //List --5", "line 1: drag needs a distance from -10000 to 10000 last, not '--5'", {}},
        ParseCase{"frames 1\ntap //Play\0//Other"s, "line 2: the line holds a NUL byte", {}},
        ParseCase{"# \0"s, "line 1: the line holds a NUL byte", {}},
        ParseCase{"frames 1\ntype " + std::string(kMaxScriptLine, 'x') + "\nquit",
                  "line 2: the line is longer than 65536 bytes",
                  {}},
        ParseCase{"type " + std::string(kMaxScriptLine - 5, 'x'), "", {std::string(kMaxScriptLine - 5, 'x')}}));

// A line is refused as soon as it grows past the cap, before its end arrives, and its bytes are not
// kept; the lines before it are still handed out.
TEST(ScriptLinesTest, ALineIsRefusedWhileItIsReadAtTheCap) {
  ScriptLines lines(100);
  lines.Append("frames 1\nseconds");
  EXPECT_EQ(lines.Next(false), "frames 1");
  EXPECT_EQ(lines.Next(false), std::nullopt) << "the second line has not ended";
  for (int i = 0; i < 9; ++i) lines.Append(std::string(10, 'x'));
  lines.Append("xxx");
  EXPECT_FALSE(lines.failed()) << "100 bytes";
  lines.Append("x");
  ASSERT_TRUE(lines.failed());
  EXPECT_EQ(lines.error(), "line 2: the line is longer than 100 bytes");
  lines.Append("\nframes 2\n");
  EXPECT_EQ(lines.Next(true), std::nullopt) << "nothing after the refused line";

  ScriptLines exact(4);
  exact.Append("abcd\nefgh\r\nij");
  EXPECT_EQ(exact.Next(false), "abcd");
  EXPECT_EQ(exact.Next(false), std::nullopt) << "'efgh\\r' is 5 bytes";
  EXPECT_EQ(exact.error(), "line 2: the line is longer than 4 bytes");

  ScriptLines pieces;
  for (char c : std::string("tap A\nquit")) pieces.Append(std::string(1, c));
  EXPECT_EQ(pieces.Next(false), "tap A");
  EXPECT_EQ(pieces.Next(false), std::nullopt);
  EXPECT_EQ(pieces.Next(true), "quit");
  EXPECT_EQ(pieces.lineNumber(), 2);
}

}  // namespace
