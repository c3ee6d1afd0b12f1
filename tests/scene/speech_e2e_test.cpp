// The spoken question in the running app, headless: tests/e2e/speak_question.script taps the test
// page's speaker button and answers; the app's log tells what was said and stopped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_script.h"

namespace {

struct SpeechScript : ::testing::Test {
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tt_speech_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch.path = pattern;
    std::filesystem::create_directories(scratch.path / "data");
    std::ofstream(scratch.path / "settings.json") << R"({"adsSdk": {"delayMs": 20}})";
  }

  // Runs the script with the app's log in `log` (the speech lines only, in order); its exit status.
  int Run(std::vector<std::string>& log) {
    const auto script = scratch.path / "speak_question.script";
    std::ofstream(script) << testsupport::E2eScript("speak_question.script", scratch.path);
    const auto err = scratch.path / "log.txt";
    const std::string cmd = std::string(TT_TIMESTABLES_EXE) + " --headless --fast --settings '" +
                            (scratch.path / "settings.json").string() + "' --data-dir '" +
                            (scratch.path / "data").string() + "' --script '" + script.string() + "' 2> '" +
                            err.string() + "'";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(err);
    for (std::string line; std::getline(in, line);) {
      if (line.find("Speech: ") != std::string::npos) log.push_back(line.substr(line.find("Speech: ")));
    }
    return rc;
  }

  testsupport::ScratchDir scratch;
};

TEST_F(SpeechScript, TheSpeakerButtonSaysTheQuestionAndTheNextQuestionStopsIt) {
  std::vector<std::string> log;
  ASSERT_EQ(Run(log), 0);
  // Off in tests: only the tap speaks; the answer's next question stops it and says nothing itself.
  ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(log);
  EXPECT_TRUE(log[0].starts_with("Speech: saying \"")) << log[0];
  EXPECT_NE(log[0].find(" times "), std::string::npos) << log[0];
  EXPECT_TRUE(log[0].ends_with("(en)")) << log[0];
  EXPECT_EQ(log[1], "Speech: stopped");
}

TEST_F(SpeechScript, AProfileThatReadsAloudHearsEachQuestionInItsLanguage) {
  std::ofstream(scratch.path / "data/playerprefs.json")
      << R"({"entries": {"game_language": {"type": "string", "value": "DE"},)"
      << R"( "readAloud_DefaultUser": {"type": "int", "value": 1}}, "version": 1})";
  std::vector<std::string> log;
  ASSERT_EQ(Run(log), 0);
  // The first question when shown, again by the button, then the second question when shown.
  std::vector<std::string> said;
  for (const std::string& line : log) {
    if (line.starts_with("Speech: saying")) said.push_back(line);
  }
  ASSERT_EQ(said.size(), 3u) << ::testing::PrintToString(log);
  EXPECT_EQ(said[0], said[1]);
  for (const std::string& line : said) {
    EXPECT_NE(line.find(" mal "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("(de)")) << line;
  }
}

}  // namespace
