// "timestables i18n check" on a faulty file: every finding is printed and the status tells a
// structural fault from mere empty cells.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/localisation/i18n_fixture.h"

namespace {

class I18nTool : public I18NFixture {
 protected:
  // Runs the tool on `text` written to a file; returns the exit status and fills `out`.
  int Check(const std::string& text, std::string& out) {
    std::string path = dir + "/t.csv";
    std::ofstream(path, std::ios::binary) << text;
    std::string command = "'" + std::string(TT_TIMESTABLES_EXE) + "' i18n check '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buf[512];
    out.clear();
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

}  // namespace

TEST_F(I18nTool, CheckListsFindingsAndFailsOnStructuralFaults) {
  std::string out;
  EXPECT_EQ(Check("Key,EN,Deutsch,PL\r\n^a,A,x,\n^b,B,y\n^a,C,z,D\n", out), 1);
  EXPECT_EQ(out,
            "languages (1): EN\n"
            "entries: 3\n"
            "line 1: CR character (the file must use LF line ends)\n"
            "line 1: header cell \"Deutsch\" is not a language name (the columns after it shift)\n"
            "line 1: header cell \"PL\\r\" is not a language name (the columns after it shift)\n"
            "line 4: ^a repeats the key of an earlier entry (the first one counts)\n");

  EXPECT_EQ(Check("Key,EN,PL\n^a,A,\n^b,B,\"\"\n^c,C\n", out), 1);
  EXPECT_EQ(out,
            "languages (2): EN PL\n"
            "entries: 3\n"
            "line 4: ^c has 2 cells, expected 3\n"
            "PL: ^a (empty), ^b (empty), ^c (missing)\n");

  EXPECT_EQ(Check("Key,EN,PL\n^a,A,\n", out), 0);  // only an empty cell: listed, not a fault
  EXPECT_EQ(out, "languages (2): EN PL\nentries: 1\nPL: ^a (empty)\n");
}

// A header that names one language many times: only the first column of a language is read, so the
// repeats are one finding each and their cells are not checked again. Output and work stay linear in
// the file (1 000 repeated EN columns with 1 000 entries once took 49 s and printed 1 000 lists).
TEST_F(I18nTool, RepeatedHeaderLanguageIsReportedOnceAndItsCellsAreNotCheckedAgain) {
  std::string out;
  EXPECT_EQ(Check("Key,EN,PL,EN\n^a,A,,x\n^b,B\n", out), 1);
  EXPECT_EQ(out,
            "languages (3): EN PL EN\n"
            "entries: 2\n"
            "line 1: header cell \"EN\" repeats a language of an earlier column (only the first is read)\n"
            "line 3: ^b has 2 cells, expected 4\n"
            "PL: ^a (empty), ^b (missing)\n");

  std::string text = "Key";
  for (int i = 0; i < 1000; ++i) text += ",EN";
  text += "\n";
  for (int i = 0; i < 1000; ++i) text += "^k" + std::to_string(i) + ",\n";
  EXPECT_EQ(Check(text, out), 1);
  const std::string repeat = "repeats a language of an earlier column";
  size_t repeats = 0;
  for (size_t at = out.find(repeat); at != std::string::npos; at = out.find(repeat, at + 1)) ++repeats;
  EXPECT_EQ(repeats, 999u);
  EXPECT_EQ(out.find("\nEN: "), out.rfind("\nEN: ")) << "the language's list is printed once";
  EXPECT_LT(out.size(), 200000u);
}
