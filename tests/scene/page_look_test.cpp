// What the pages look like, read off the drawn texts and rectangles of headless runs: titles that stay
// on one line, texts that keep clear of the pictures and bars beside them. The steps are
// tests/e2e/page_look.script (per language) and lesson_summary_look.script; besides the driver's own
// steps they use three that this test carries out on the scene tree (dump -):
//   expect-lines PATH N          the text at PATH is drawn in N lines
//   expect-apart PATH PATH GAP   what the two draw (a text's lines, else the rectangle) is GAP apart
//   expect-near PATH PATH GAP    ... and at most GAP apart
//   answer right                 taps the right offered answer, or types it on the keypad
// A PATH is names joined by "//" (anywhere below) or "/" (a child); the first active match counts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/live_app.h"
#include "tests/support/run_script.h"

namespace {

using nlohmann::json;

bool Active(const json& node) { return node.value("activeInHierarchy", false); }

// The first active node named `name` at or below `node` (depth-first), or null.
const json* Below(const json& node, const std::string& name) {
  if (!Active(node)) return nullptr;
  if (node.value("name", "") == name) return &node;
  for (const json& c : node["children"]) {
    if (const json* found = Below(c, name)) return found;
  }
  return nullptr;
}
const json* Child(const json& node, const std::string& name) {
  for (const json& c : node["children"]) {
    if (Active(c) && c.value("name", "") == name) return &c;
  }
  return nullptr;
}

const json* Resolve(const json& tree, const std::string& path) {
  std::vector<std::string> searches;
  for (size_t at = 0; at <= path.size();) {
    size_t next = path.find("//", at);
    if (next == std::string::npos) next = path.size();
    if (next > at) searches.push_back(path.substr(at, next - at));
    at = next + 2;
  }
  std::vector<const json*> scope;
  for (const json& r : tree["roots"]) scope.push_back(&r);
  const json* found = nullptr;
  for (const std::string& search : searches) {
    std::vector<std::string> names;
    std::istringstream parts(search);
    for (std::string n; std::getline(parts, n, '/');) names.push_back(n);
    found = nullptr;
    for (const json* s : scope) {
      if ((found = Below(*s, names.front()))) break;
    }
    for (size_t i = 1; found && i < names.size(); ++i) found = Child(*found, names[i]);
    if (!found) return nullptr;
    scope = {found};
  }
  return found;
}

struct Box {
  double x, y, w, h;
};
Box Drawn(const json& node) {
  const json& r = node.contains("textRect") ? node["textRect"] : node["rect"];
  return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}
// How far apart two rectangles are: the largest gap along either axis (negative when they overlap).
double Gap(const Box& a, const Box& b) {
  return std::max({b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h)});
}

// The right answer of the question shown ("7 x 8 = " or "56 : 8 = "), or -1.
long RightAnswer(const json& tree) {
  for (const char* holder : {"firstText", "operationText"}) {
    const json* t = Resolve(tree, std::string("//") + holder);
    if (!t) continue;
    if (long answer = testsupport::RightAnswerOf(t->value("text", "")); answer >= 0) return answer;
  }
  return -1;
}

class PageLook : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tt_look_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch.path = pattern;
    std::ofstream(scratch.path / "settings.json") << R"({"adsSdk": {"delayMs": 20}})";
  }

  // A fresh data directory whose stored language is `language` (a code such as "FR").
  void UseLanguage(const std::string& language) {
    std::filesystem::remove_all(scratch.path / "data");
    std::filesystem::create_directories(scratch.path / "data");
    std::ofstream(scratch.path / "data/playerprefs.json")
        << R"({"entries": {"game_language": {"type": "string", "value": ")" << language << R"("}}, "version": 1})";
  }

  bool Start() {
    return app.Start(TT_TIMESTABLES_EXE, scratch.path / "data",
                     {"--settings", (scratch.path / "settings.json").string()});
  }

  void RunScript(const std::string& name, const std::string& context) {
    std::istringstream lines(testsupport::E2eScript(name, scratch.path));
    ASSERT_FALSE(lines.str().empty()) << name;
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      if (line.empty() || line[0] == '#') continue;
      std::string failure;
      ASSERT_TRUE(Do(line, &failure)) << context << " " << name << ":" << number << ": " << line << ": " << failure;
    }
  }

  bool Do(const std::string& line, std::string* failure) {
    if (line.rfind("expect-lines ", 0) == 0) return ExpectLines(line.substr(13), failure);
    if (line.rfind("expect-apart ", 0) == 0) return ExpectGap(line.substr(13), false, failure);
    if (line.rfind("expect-near ", 0) == 0) return ExpectGap(line.substr(12), true, failure);
    if (line.rfind("expect-inside ", 0) == 0) return ExpectInside(line.substr(14), failure);
    if (line == "answer right") return AnswerRight(failure);
    return app.Step(line, failure);
  }

  bool ExpectLines(const std::string& args, std::string* failure) {
    const size_t space = args.find_last_of(' ');
    std::string path = args.substr(0, space);
    if (path.size() > 1 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    const int want = std::stoi(args.substr(space + 1));
    std::optional<json> tree = app.Dump();
    const json* node = tree ? Resolve(*tree, path) : nullptr;
    if (!node) return Fail(failure, "no " + path + " shown");
    const int lines = node->value("lines", 0);
    if (lines != want) return Fail(failure, "'" + node->value("text", "") + "' in " + std::to_string(lines) + " lines");
    return true;
  }

  // At least (or, `near`, at most) the gap `args` ends with between two drawn things.
  bool ExpectGap(const std::string& args, bool near, std::string* failure) {
    std::istringstream in(args);
    std::string a, b;
    double want = 0;
    if (!(in >> std::quoted(a) >> std::quoted(b) >> want)) return Fail(failure, "PATH PATH GAP");
    std::optional<json> tree = app.Dump();
    if (!tree) return Fail(failure, "no dump");
    const json* first = Resolve(*tree, a);
    const json* second = Resolve(*tree, b);
    if (!first || !second) return Fail(failure, "no " + (first ? b : a) + " shown");
    const double gap = Gap(Drawn(*first), Drawn(*second));
    if (near ? gap > want : gap < want) {
      return Fail(failure, std::to_string(gap) + " apart ('" + first->value("text", "") + "')");
    }
    return true;
  }

  // What the first draws lies inside the second's rectangle, at least the margin `args` ends with from
  // each of its edges.
  bool ExpectInside(const std::string& args, std::string* failure) {
    std::istringstream in(args);
    std::string a, b;
    double want = 0;
    if (!(in >> std::quoted(a) >> std::quoted(b) >> want)) return Fail(failure, "PATH PATH MARGIN");
    std::optional<json> tree = app.Dump();
    if (!tree) return Fail(failure, "no dump");
    const json* inner = Resolve(*tree, a);
    const json* outer = Resolve(*tree, b);
    if (!inner || !outer) return Fail(failure, "no " + (inner ? b : a) + " shown");
    const Box i = Drawn(*inner);
    const json& r = (*outer)["rect"];
    const Box o{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
    const double margin = std::min({i.x - o.x, o.x + o.w - (i.x + i.w), i.y - o.y, o.y + o.h - (i.y + i.h)});
    if (margin < want)
      return Fail(failure, std::to_string(margin) + " from the edge ('" + inner->value("text", "") + "')");
    return true;
  }

  bool AnswerRight(std::string* failure) {
    std::optional<json> tree = app.Dump();
    if (!tree) return Fail(failure, "no dump");
    const long right = RightAnswer(*tree);
    if (right < 0) return Fail(failure, "no question shown");
    if (const json* answers = Resolve(*tree, "//predefinedAnswers")) {
      for (const json& b : (*answers)["children"]) {
        const json* label = Active(b) ? Child(b, "Text") : nullptr;
        if (label && label->value("text", "") == std::to_string(right)) {
          return app.Step("tap //predefinedAnswers/" + b.value("name", ""), failure);
        }
      }
      return Fail(failure, "the right answer is not offered");
    }
    for (char d : std::to_string(right)) {
      if (!app.Step(std::string("tap //Keys//OnNumberClicked ") + d, failure)) return false;
    }
    return app.Step("tap //Keys//Confirm", failure);
  }

  static bool Fail(std::string* failure, const std::string& why) {
    if (failure) *failure = why;
    return false;
  }

  testsupport::ScratchDir scratch;
  testsupport::LiveApp app;
};

// Long titles ("Tables de multiplication", "Таблиця множення") shrink to one line rather than wrap
// onto the profiles or the icon; the lesson's "Round" stands beside its number.
TEST_F(PageLook, TitlesStayOnOneLineClearOfThePictures) {
  for (const std::string lang : {"CA", "ES", "FR", "PL", "RU", "UK", "JA", "AR"}) {
    UseLanguage(lang);
    ASSERT_TRUE(Start()) << lang;
    RunScript("page_look.script", lang);
    EXPECT_EQ(app.Finish(), 0) << lang;
    if (HasFatalFailure()) return;
  }
}

// Every question learnt: the summary shows "100%", and it stands clear of the bar's end.
TEST_F(PageLook, LessonSummaryPercentStandsClearOfTheBar) {
  ASSERT_EQ(testsupport::RunProgram(
                {TT_TIMESTABLES_EXE, "--headless", "--frames", "2", "--data-dir", (scratch.path / "data").string()}),
            0);
  const auto file = scratch.path / "data/UsersSave/DefaultUser.bin.gz";
  const auto dumped = scratch.path / "profile.json";
  const std::string dump =
      std::string(TT_TIMESTABLES_EXE) + " profile dump '" + file.string() + "' > '" + dumped.string() + "'";
  ASSERT_EQ(std::system(dump.c_str()), 0);
  json profile = json::parse(testsupport::ReadFile(dumped), nullptr, false);
  ASSERT_TRUE(profile.is_object());
  json cells = json::array();
  for (int a = 0; a <= 12; ++a)
    for (int b = 0; b <= 12; ++b) cells.push_back({a, b, 5});
  profile["multiplicationSeries"]["cells"] = cells;
  std::ofstream(scratch.path / "learnt.json") << profile.dump();
  ASSERT_EQ(testsupport::RunProgram(
                {TT_TIMESTABLES_EXE, "profile", "write", (scratch.path / "learnt.json").string(), file.string()}),
            0);
  ASSERT_TRUE(Start());
  RunScript("lesson_summary_look.script", "EN");
  EXPECT_EQ(app.Finish(), 0);
}

}  // namespace
