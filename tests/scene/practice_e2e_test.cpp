// End-to-end runs of the lesson and the test, headless against the advert stand-ins. The steps are the
// scripts tests/e2e/lesson.script, written_lesson.script and test.script; besides the driver's own
// steps they use three that this test carries out by reading the page (dump) first:
//   answer right | answer wrong   taps an offered answer of the shown lesson or test question
//   answer typed                  types the right answer on the keypad and accepts it
//   expect-rows N                 the shown answers list has N rows
// The keyboard's scripts (keyboard_*.script) use no tap at all; for them the test also carries out
//   key-answer right | wrong      presses the key 1 to 4 of an offered answer (in reading order)
//   key-answer typed | keypad     types the right answer with the main row's (keypad's) digits, Enter
//   focus NAME                    presses Tab until the control NAME has the keyboard's focus
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/live_app.h"
#include "tests/support/run_script.h"

namespace {

using nlohmann::json;

// Every object named `name` active in the hierarchy, depth-first.
void FindActive(const json& node, const std::string& name, std::vector<const json*>& out) {
  if (!node.value("activeInHierarchy", false)) return;
  if (node.value("name", "") == name) out.push_back(&node);
  for (const json& c : node["children"]) FindActive(c, name, out);
}
std::vector<const json*> FindActive(const json& tree, const std::string& name) {
  std::vector<const json*> out;
  for (const json& r : tree["roots"]) FindActive(r, name, out);
  return out;
}
const json* Child(const json& node, const std::string& name) {
  for (const json& c : node["children"]) {
    if (c.value("name", "") == name) return &c;
  }
  return nullptr;
}

// The question shown ("7 x 8 = " or "56 : 8 = "), or "".
std::string QuestionShown(const json& tree) {
  for (const char* holder : {"firstText", "operationText"}) {
    for (const json* t : FindActive(tree, holder)) {
      if (!t->value("text", "").empty()) return t->value("text", "");
    }
  }
  return "";
}

// The name of the object in focus (the dump's "selected"), or "".
std::string Selected(const json& node) {
  if (node.value("selected", false)) return node.value("name", "");
  for (const json& c : node["children"]) {
    if (std::string s = Selected(c); !s.empty()) return s;
  }
  return "";
}

// The right answer of the question shown ("7 x 8 = " or "56 : 8 = "), or -1.
long RightAnswer(const json& tree) {
  for (const char* holder : {"firstText", "operationText"}) {
    for (const json* t : FindActive(tree, holder)) {
      if (long answer = testsupport::RightAnswerOf(t->value("text", "")); answer >= 0) return answer;
    }
  }
  return -1;
}

class PracticeE2e : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(scratch.path / "settings.json") << R"({"adsSdk": {"delayMs": 20}})"; }

  // Writes the preferences with `language` as the stored language (a code such as "AR").
  void UseLanguage(const std::string& language) {
    std::filesystem::create_directories(scratch.path / "data");
    std::ofstream(scratch.path / "data/playerprefs.json")
        << R"({"entries": {"game_language": {"type": "string", "value": ")" << language << R"("}}, "version": 1})";
  }
  // A first run writes the profiles; the first one then asks for written answers from 0 %.
  void WrittenProfile() {
    EditProfile([](json& profile) { profile["learnWrittenAnswer"] = 0; });
  }
  // A first run writes the profiles; then `edit` changes the first one.
  void EditProfile(const std::function<void(json&)>& edit) {
    ASSERT_EQ(testsupport::RunProgram(
                  {TT_TIMESTABLES_EXE, "--headless", "--frames", "2", "--data-dir", (scratch.path / "data").string()}),
              0);
    json profile = Profile("DefaultUser");
    ASSERT_TRUE(profile.is_object());
    edit(profile);
    std::ofstream(scratch.path / "written.json") << profile.dump();
    ASSERT_EQ(testsupport::RunProgram({TT_TIMESTABLES_EXE, "profile", "write", (scratch.path / "written.json").string(),
                                       (scratch.path / "data/UsersSave/DefaultUser.bin.gz").string()}),
              0);
  }

  // Every multiplication question of 0..10 x 0..10 at `level`, with multiple-choice answers.
  void ProfileAtLevel(int level) {
    EditProfile([level](json& profile) {
      json cells = json::array();
      for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= 10; ++b) cells.push_back({a, b, level});
      profile["multiplicationSeries"]["cells"] = cells;
      profile["learnWrittenAnswer"] = 100;
    });
  }

  bool Start(bool fast = true) {
    std::vector<std::string> args{"--settings", (scratch.path / "settings.json").string()};
    // Pictures for the README draw the same questions every time, so that two sets compare pixel by pixel.
    if (std::getenv("TT_SCREENSHOT_DIR")) args.insert(args.end(), {"--seed", "1"});
    return app.Start(TT_TIMESTABLES_EXE, scratch.path / "data", args, fast);
  }
  // Whether the scene has the page `name` (the lesson and test start from the settings pages).
  bool HasPage(const std::string& name) {
    std::optional<json> tree = app.Dump();
    if (!tree) return false;
    std::function<bool(const json&)> has = [&](const json& n) {
      if (n.value("name", "") == name) return true;
      for (const json& c : n["children"]) {
        if (has(c)) return true;
      }
      return false;
    };
    for (const json& r : (*tree)["roots"]) {
      if (has(r)) return true;
    }
    return false;
  }

  // Runs tests/e2e/`name` step by step; false (with the failing line) at the first failure. OUT/ is
  // `out` (the scratch directory by default) and LANG is replaced by `lang`.
  void RunScript(const std::string& name, const std::filesystem::path& out = {}, const std::string& lang = "") {
    std::string text = testsupport::E2eScript(name, out.empty() ? scratch.path : out);
    for (size_t at = text.find("LANG"); !lang.empty() && at != std::string::npos; at = text.find("LANG", at)) {
      text.replace(at, 4, lang);
    }
    std::istringstream lines(text);
    ASSERT_FALSE(lines.str().empty()) << name;
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      if (line.empty() || line[0] == '#') continue;
      std::string failure;
      ASSERT_TRUE(Do(line, &failure)) << name << ":" << number << ": " << line << ": " << failure;
    }
  }

  bool Do(const std::string& line, std::string* failure) {
    if (line.rfind("answer ", 0) == 0) return Answer(line.substr(7), failure);
    if (line.rfind("expect-rows ", 0) == 0) return ExpectRows(std::stoi(line.substr(12)), failure);
    if (line.rfind("key-answer ", 0) == 0) return KeyAnswer(line.substr(11), failure);
    if (line.rfind("focus ", 0) == 0) return Focus(line.substr(6), failure);
    return app.Step(line, failure);
  }

  bool Answer(const std::string& how, std::string* failure) {
    std::optional<json> tree = app.Dump();
    if (!tree) return Fail(failure, "no dump");
    const long right = RightAnswer(*tree);
    if (right < 0) return Fail(failure, "no question shown");
    if (how == "typed") {
      for (char d : std::to_string(right)) {
        if (!app.Step(std::string("tap //Keys//OnNumberClicked ") + d, failure)) return false;
      }
      return app.Step("tap //Keys//Confirm", failure);
    }
    const bool wantRight = how == "right";
    for (const char* panel : {"predefinedAnswers", "answersPanel"}) {
      for (const json* p : FindActive(*tree, panel)) {
        for (const json& b : (*p)["children"]) {
          if (!b.value("activeInHierarchy", false)) continue;
          const json* label = Child(b, "Text");
          if (!label) continue;
          const bool isRight = label->value("text", "") == std::to_string(right);
          if (isRight == wantRight) return app.Step("tap //" + std::string(panel) + "/" + b.value("name", ""), failure);
        }
      }
    }
    return Fail(failure, "no such answer offered");
  }

  bool Focus(const std::string& name, std::string* failure) {
    std::string seen;
    for (int tabs = 0; tabs < 40; ++tabs) {
      std::optional<json> tree = app.Dump();
      if (!tree) return Fail(failure, "no dump");
      std::string now;
      for (const json& r : (*tree)["roots"]) {
        if (now.empty()) now = Selected(r);
      }
      if (now == name) return true;
      seen += (seen.empty() ? "" : ", ") + now;
      if (!app.Step("key Tab", failure)) return false;
    }
    return Fail(failure, "focus went over " + seen);
  }

  bool KeyAnswer(const std::string& how, std::string* failure) {
    std::optional<json> tree = app.Dump();
    if (!tree) return Fail(failure, "no dump");
    const long right = RightAnswer(*tree);
    if (right < 0) return Fail(failure, "no question shown");
    if (how == "typed" || how == "keypad") {
      for (char d : std::to_string(right)) {
        if (!app.Step(std::string(how == "typed" ? "key Alpha" : "key Keypad") + d, failure)) return false;
      }
      return app.Step(how == "typed" ? "key Return" : "key KeypadEnter", failure);
    }
    // The offered answers in reading order: rows from the top (world y up), left to right.
    struct Offer {
      float x, top, bottom;
      bool right;
    };
    std::vector<Offer> offers;
    for (const char* panel : {"predefinedAnswers", "answersPanel"}) {
      for (const json* p : FindActive(*tree, panel)) {
        for (const json& b : (*p)["children"]) {
          const json* label = Child(b, "Text");
          if (!b.value("activeInHierarchy", false) || !label) continue;
          const json& r = b["rect"];
          offers.push_back({r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>(),
                            r[1].get<float>(), label->value("text", "") == std::to_string(right)});
        }
      }
    }
    std::sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
      const bool sameRow = a.top > b.bottom && b.top > a.bottom;
      return sameRow ? a.x < b.x : a.top > b.top;
    });
    for (size_t i = 0; i < offers.size(); ++i) {
      if (offers[i].right == (how == "right")) return app.Step("key Alpha" + std::to_string(i + 1), failure);
    }
    return Fail(failure, "no such answer offered");
  }

  bool ExpectRows(int rows, std::string* failure) {
    std::optional<json> tree = app.Dump();
    if (!tree) return Fail(failure, "no dump");
    std::vector<const json*> holders = FindActive(*tree, "answersHolder");
    if (holders.empty()) return Fail(failure, "no answers list shown");
    int n = 0;
    for (const json& c : (*holders.front())["children"])
      n += c.value("activeInHierarchy", false) && c.value("name", "") != "Separator";
    if (n != rows) return Fail(failure, std::to_string(n) + " rows");
    return true;
  }

  static bool Fail(std::string* failure, const std::string& why) {
    if (failure) *failure = why;
    return false;
  }

  // The profile file `nick` as JSON (timestables profile dump).
  json Profile(const std::string& nick) {
    const auto out = scratch.path / "profile.json";
    const std::string cmd = std::string(TT_TIMESTABLES_EXE) + " profile dump '" +
                            (scratch.path / "data/UsersSave" / (nick + ".bin.gz")).string() + "' > '" + out.string() +
                            "'";
    if (std::system(cmd.c_str()) != 0) return json();
    return json::parse(testsupport::ReadFile(out), nullptr, false);
  }

  testsupport::ScratchDir scratch;
  testsupport::LiveApp app;
};

TEST_F(PracticeE2e, WholeLessonFromTheMenuToTheSummaryAndBack) {
  ASSERT_TRUE(Start());
  if (!HasPage("NAUKA START")) GTEST_SKIP() << "no lesson settings page in the scene to start from";
  RunScript("lesson.script");
  EXPECT_EQ(app.Finish(), 0);
  const json profile = Profile("DefaultUser");
  ASSERT_TRUE(profile.is_object());
  // Ten right answers moved the series of the asked questions up (one question also down once).
  int raised = 0;
  for (const json& cell : profile["multiplicationSeries"]["cells"]) raised += cell[2].get<int>() > 0;
  EXPECT_GE(raised, 1);
  EXPECT_EQ(profile["multiplicationSession"], 2);
}

// The question shown with the answers offered for it, as "7 x 8 = [56 54 63 48]".
std::string QuestionAndOffers(const json& tree) {
  std::string shown = QuestionShown(tree) + "[";
  for (const char* panel : {"predefinedAnswers", "answersPanel"}) {
    for (const json* p : FindActive(tree, panel)) {
      for (const json& b : (*p)["children"]) {
        if (const json* label = Child(b, "Text"); label && b.value("activeInHierarchy", false))
          shown += label->value("text", "") + " ";
      }
    }
  }
  return shown + "]";
}

// Two starts with the same profile ask different lessons: the shared random source is not the same at
// every start. Given the same --seed, they ask the same questions with the same offered answers (the
// README's pictures rely on it). The first three questions of each are compared (all questions are new,
// so any order is as likely as another).
TEST_F(PracticeE2e, EveryStartAsksItsOwnLessonAndASeededStartRepeats) {
  for (const bool seeded : {false, true}) {
    std::vector<std::string> lessons;
    for (int run = 0; run < 2; ++run) {
      std::vector<std::string> args{"--settings", (scratch.path / "settings.json").string()};
      if (seeded) args.insert(args.end(), {"--seed", "7"});
      ASSERT_TRUE(app.Start(TT_TIMESTABLES_EXE, scratch.path / "data", args, true));
      std::string failure, asked;
      for (const char* step : {"frames 30", "tap //Learn", "seconds 1", "tap //NAUKA START//StartBtn", "seconds 1"}) {
        ASSERT_TRUE(app.Step(step, &failure)) << step << ": " << failure;
      }
      for (int question = 0; question < 3; ++question) {
        std::optional<json> tree = app.Dump();
        ASSERT_TRUE(tree);
        asked += QuestionAndOffers(*tree) + "; ";
        ASSERT_TRUE(Answer("right", &failure)) << failure;
        ASSERT_TRUE(app.Step("seconds 1.5", &failure)) << failure;
      }
      EXPECT_EQ(app.Finish(), 0);
      lessons.push_back(asked);
      std::filesystem::remove_all(scratch.path / "data");
    }
    if (seeded) EXPECT_EQ(lessons[0], lessons[1]);
    else EXPECT_NE(lessons[0], lessons[1]);
  }
}

TEST_F(PracticeE2e, ALessonLeftHalfWaySavesTheLevelsItMoved) {
  ASSERT_TRUE(Start());
  RunScript("lesson_left_early.script");
  EXPECT_EQ(app.Finish(), 0);  // the end waits for queued writes but queues none of its own
  const json profile = Profile("DefaultUser");
  ASSERT_TRUE(profile.is_object());
  int raised = 0;
  for (const json& cell : profile["multiplicationSeries"]["cells"]) raised += cell[2].get<int>() > 0;
  EXPECT_EQ(raised, 5);
  EXPECT_EQ(profile["multiplicationSession"], 1) << "a lesson left early is no finished session";
}

TEST_F(PracticeE2e, ASummaryShowsTheGainOnlyWhenTheProgressRose) {
  ProfileAtLevel(4);
  ASSERT_TRUE(Start());
  RunScript("lesson_no_gain.script");
  EXPECT_EQ(app.Finish(), 0);
}

TEST_F(PracticeE2e, SettingsWithoutQuestionsShowTheNoticeWithoutACount) {
  EditProfile([](json& profile) {
    for (const char* f : {"factorAMinValue", "factorBMinValue"}) profile[f] = 2;
    for (const char* f : {"factorAMaxValue", "factorBMaxValue"}) profile[f] = 3;
    profile["additionalRange"] = true;
    profile["productRangeFrom"] = 7;
    profile["productRangeTo"] = 8;
  });
  ASSERT_TRUE(Start());
  RunScript("no_questions.script");
  EXPECT_EQ(app.Finish(), 0);
}

TEST_F(PracticeE2e, LessonInTheWrittenForm) {
  WrittenProfile();
  ASSERT_TRUE(Start());
  if (!HasPage("NAUKA START")) GTEST_SKIP() << "no lesson settings page in the scene to start from";
  RunScript("written_lesson.script");
  EXPECT_EQ(app.Finish(), 0);
}

TEST_F(PracticeE2e, WholeTestWithATimeoutAndItsResults) {
  ASSERT_TRUE(Start());
  if (!HasPage("TEST START")) GTEST_SKIP() << "no test start page in the scene to start from";
  RunScript("test.script");
  EXPECT_EQ(app.Finish(), 0);
  for (const char* shot : {"test_question.png", "test_results.png"}) {
    EXPECT_TRUE(testsupport::Shot(scratch.path / shot)) << shot;
  }
  // Seven of ten right: three gold stars and a fourth whose left half is gold and right half empty.
  const json tree = json::parse(testsupport::ReadFile(scratch.path / "test_results.json"), nullptr, false);
  std::optional<engine::Picture> shot = testsupport::Shot(scratch.path / "test_results.png");
  ASSERT_TRUE(shot && tree.is_object());
  const std::vector<const json*> rows = FindActive(tree, "starsHolder");
  ASSERT_EQ(rows.size(), 1u);
  auto pixel = [&](const std::string& star, float fx) {
    const json* s = Child(*rows.front(), star);
    if (!s) return engine::Rgba{};
    const json& r = (*s)["rect"];  // world pixels, y up
    return shot->GetPixel(static_cast<int>(r[0].get<float>() + fx * r[2].get<float>()),
                          shot->height() - 1 - static_cast<int>(r[1].get<float>() + 0.45f * r[3].get<float>()));
  };
  auto gold = [](engine::Rgba p) { return p.b < 100 && p.r > p.g + 40; };
  auto empty = [](engine::Rgba p) { return p.b > 170; };
  for (const char* star : {"Star 1", "Star 3"}) {
    EXPECT_TRUE(gold(pixel(star, 0.35f)) && gold(pixel(star, 0.65f))) << star << " is full";
  }
  EXPECT_TRUE(gold(pixel("Star 4", 0.35f))) << "the half star's left half is gold";
  EXPECT_TRUE(empty(pixel("Star 4", 0.65f))) << "the half star's right half is empty";
  EXPECT_TRUE(empty(pixel("Star 5", 0.35f)) && empty(pixel("Star 5", 0.65f))) << "the fifth star is empty";
}

// The keyboard alone, without one tap: a lesson with offered answers (keys 1 to 4), one with typed
// answers (main row and keypad) and a test, each from the main menu through the summary and back.
TEST_F(PracticeE2e, KeyboardOnlyLessonsAndTest) {
  {
    SCOPED_TRACE("offered answers");
    ASSERT_TRUE(Start());
    if (!HasPage("NAUKA START")) GTEST_SKIP() << "no lesson settings page in the scene to start from";
    RunScript("keyboard_lesson.script");
    EXPECT_EQ(app.Finish(), 0);
  }
  {
    SCOPED_TRACE("test");
    ASSERT_TRUE(Start());
    RunScript("keyboard_test.script");
    EXPECT_EQ(app.Finish(), 0);
  }
  {
    SCOPED_TRACE("typed answers");
    std::filesystem::remove_all(scratch.path / "data");
    WrittenProfile();
    ASSERT_TRUE(Start());
    RunScript("keyboard_written_lesson.script");
    EXPECT_EQ(app.Finish(), 0);
  }
}

// The wheel scrolls the language list under the pointer, within its ends, and nothing else.
TEST_F(PracticeE2e, TheWheelScrollsTheLanguageList) {
  ASSERT_TRUE(Start());
  std::string failure;
  auto step = [&](const std::string& line) { ASSERT_TRUE(app.Step(line, &failure)) << line << ": " << failure; };
  // The height of the Arabic row's rectangle above the screen's bottom.
  auto arabicY = [&]() -> float {
    std::optional<json> tree = app.Dump();
    if (!tree) return -1e9f;
    std::vector<const json*> rows = FindActive(*tree, "ChangeLanguage AR");
    return rows.empty() ? -1e9f : (*rows.front())["rect"][1].get<float>();
  };
  step("frames 30");
  step("tap //Languages");
  step("seconds 0.5");
  const float top = arabicY();
  step("wheel //JĘZYKI/ReturnBtn 600");  // over the back button, not the list
  step("frames 2");
  EXPECT_FLOAT_EQ(arabicY(), top);
  step("wheel //LanguageList 600");
  step("frames 2");
  EXPECT_NEAR(arabicY(), top + 600, 1);
  step("wheel //LanguageList 600");
  step("frames 2");
  step("tap //ChangeLanguage AR");  // scrolled into view: on top at its centre
  step("frames 2");
  step("expect-active //Checkmark AR true");
  step("wheel //LanguageList -10000");  // past the top: held there
  step("frames 2");
  EXPECT_FLOAT_EQ(arabicY(), top);
  EXPECT_EQ(app.Finish(), 0);
}

// Steps from standard input: the app stands still while the test program is busy, so that a test with
// 2 s per answer, driven with pauses longer than that, loses time only through the steps that let it
// pass; paced or fast, the same.
TEST_F(PracticeE2e, TimeStandsStillBetweenStepsFromStandardInput) {
  EditProfile([](json& profile) { profile["timeForAnswer"] = 2.0; });
  for (const bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast" : "paced");
    ASSERT_TRUE(Start(fast));
    if (!HasPage("TEST START")) GTEST_SKIP() << "no test start page in the scene to start from";
    std::string failure;
    auto step = [&](const std::string& line) { EXPECT_TRUE(app.Step(line, &failure)) << line << ": " << failure; };
    step("frames 30");
    step("tap //BeginTest");
    step("seconds 1");
    step("tap //TEST START//StartBtn");
    step("seconds 1");
    step("expect-text //TEST/questionNumber 1 / 10");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    step("expect-text //TEST/questionNumber 1 / 10");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    step("expect-text //TEST/questionNumber 1 / 10");
    // Frame time passes: the question runs out.
    step("seconds 2.5");
    step("expect-text //TEST/questionNumber 2 / 10");
    EXPECT_EQ(app.Finish(), 0);
  }
}

// The README's pictures of these pages in English and Arabic (the equation reads left to right in
// both); only when TT_SCREENSHOT_DIR names a directory.
TEST_F(PracticeE2e, Screenshots) {
  const char* out = std::getenv("TT_SCREENSHOT_DIR");
  if (!out || !*out) GTEST_SKIP() << "TT_SCREENSHOT_DIR not set";
  for (const std::string lang : {"EN", "AR", "JA"}) {
    std::string lower = lang;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    {
      std::filesystem::remove_all(scratch.path / "data");
      UseLanguage(lang);
      ASSERT_TRUE(Start());
      if (!HasPage("NAUKA START")) GTEST_SKIP() << "no lesson settings page in the scene to start from";
      RunScript("practice_screenshots.script", out, lower);
      EXPECT_EQ(app.Finish(), 0);
    }
    {
      std::filesystem::remove_all(scratch.path / "data");
      UseLanguage(lang);
      WrittenProfile();
      ASSERT_TRUE(Start());
      RunScript("written_screenshot.script", out, lower);
      EXPECT_EQ(app.Finish(), 0);
    }
  }
}

// The README's pictures of the table screen's fluency marks and of the whole grid, after lessons on
// the table of 7 with quick, slow and wrong answers; only when TT_SCREENSHOT_DIR names a directory.
TEST_F(PracticeE2e, FluencyScreenshots) {
  const char* out = std::getenv("TT_SCREENSHOT_DIR");
  if (!out || !*out) GTEST_SKIP() << "TT_SCREENSHOT_DIR not set";
  for (const std::string lang : {"EN", "AR", "JA"}) {
    std::string lower = lang;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::filesystem::remove_all(scratch.path / "data");
    UseLanguage(lang);
    ASSERT_EQ(testsupport::RunProgram(
                  {TT_TIMESTABLES_EXE, "--headless", "--frames", "2", "--data-dir", (scratch.path / "data").string()}),
              0);
    json profile = Profile("DefaultUser");
    ASSERT_TRUE(profile.is_object());
    profile["factorAMinValue"] = 7;
    profile["factorAMaxValue"] = 7;
    profile["factorBMinValue"] = 0;
    profile["factorBMaxValue"] = 11;
    profile["learnWrittenAnswer"] = 100;  // offered answers throughout
    std::ofstream(scratch.path / "seven.json") << profile.dump();
    ASSERT_EQ(testsupport::RunProgram({TT_TIMESTABLES_EXE, "profile", "write", (scratch.path / "seven.json").string(),
                                       (scratch.path / "data/UsersSave/DefaultUser.bin.gz").string()}),
              0);
    // Paced: answer times as a person's, the steps' own latency not stretched into many frames.
    ASSERT_TRUE(Start(false));
    RunScript("fluency_screenshots.script", out, lower);
    EXPECT_EQ(app.Finish(), 0);
  }
}

}  // namespace
