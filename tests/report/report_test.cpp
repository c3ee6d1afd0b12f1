// The parents' report: its figures against figures worked out by hand from the same rows, and
// `timestables report` end to end (PDF read back with poppler's tools, PNG decoded, CSV parsed, bad
// arguments refused without a file left behind).
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/user_format.h"
#include "engine/runtime/log.h"
#include "engine/runtime/shared_library.h"
#include "history/answer_history.h"
#include "report/cairo_pango_library.h"
#include "report/report_data.h"
#include "report/report_drawing.h"
#include "storage/save_manager.h"
#include "tests/support/profiles.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::system_clock;
using report::AnswerRow;

std::string Iso(Clock::time_point at) { return history::IsoUtc(at); }

// The given answer follows the correct flag: 7 x 8 gives 56 when right and 57 when wrong. Profile
// and mode are fixed to the "Ala" and 1 that the tests pass to Compute.
AnswerRow Row(int64_t id, int a, int b, bool correct, int64_t ms, Clock::time_point at, const char* kind = "lesson") {
  AnswerRow r;
  r.id = id;
  r.profile = "Ala";
  r.mode = 1;
  r.a = a;
  r.b = b;
  r.given = correct ? a * b : a * b + 1;
  r.correct = correct;
  r.kind = kind;
  r.form = "offered";
  r.ms = ms;
  r.at = Iso(at);
  return r;
}

// A file that cannot be opened reads as an empty string, so a caller sees missing output as no
// output.
std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Outcome of one shell command: its exit code, or -1 when it did not end by a normal exit, and the
// two captured streams.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// The redirections are appended to the command, so each call overwrites the files stdout and
// stderr in dir. Paths inside the command have to be quoted by the caller.
ToolRun Shell(const testutil::TempDir& dir, const std::string& command) {
  const std::string cmd = command + " >'" + (dir / "stdout") + "' 2>'" + (dir / "stderr") + "'";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(dir / "stdout"), Slurp(dir / "stderr")};
}

}  // namespace

// cairo and Pango are loaded at the first drawing; without them the report is off with the reason,
// logged once, and nothing is written. In a process of its own, as the libraries are looked for once.
TEST(ReportDrawingDeathTest, WithoutCairoAndPangoTheReportIsOffWithTheReason) {
  // The threadsafe style starts the test binary again for the child, so the statement below runs
  // in a process where no earlier test has already loaded the libraries.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(([] {
                // Has to come before the first drawing: the outcome of the one look-up is kept for
                // the rest of the process.
                engine::SharedLibrary::Replace(report::CairoPango::kSoname, "/nonexistent/libpangocairo-1.0.so.0");
                engine::LogCapture log;
                const std::string reason = "cannot load /nonexistent/libpangocairo-1.0.so.0";
                bool ok = false;
                {
                  // The folder lives in this inner block so that its destructor runs before
                  // std::_Exit, which runs none.
                  testutil::TempDir dir;
                  report::ReportData data;
                  report::ReportTexts texts;
                  std::string pdfError, pngError;
                  const bool pdf = report::WritePdf(dir / "r.pdf", data, texts, pdfError);
                  const bool png = report::WritePng(dir / "r.png", data, texts, pngError);
                  const report::ReportImage image = report::DrawImage(data, texts, 100);
                  // Counts the matching log lines. Three drawing calls fail above, yet the total
                  // has to be 1.
                  size_t off = 0;
                  for (const std::string& line : log.Texts())
                    off += line.starts_with("The parents' report is off: " + reason);
                  // Evaluated while the folder still exists, so that is_empty can show that
                  // neither r.pdf nor r.png was begun.
                  ok = !pdf && !png && pdfError.starts_with(reason) && pngError.starts_with(reason) &&
                       image.height == 0 && image.pixels.empty() && std::filesystem::is_empty(dir.path()) && off == 1;
                }
                // The exit code is what carries the verdict to EXPECT_EXIT in the parent process;
                // 0 stands for all conditions met.
                std::_Exit(ok ? 0 : 1);
              }()),
              ::testing::ExitedWithCode(0), "");
}

TEST(ReportFigures, CountsAccuracyMediansHardestAndFluency) {
  // Days are counted in local time, so the zone is pinned to make the dates below fixed; tzset
  // makes the C library take up the new value.
  setenv("TZ", "UTC", 1);
  tzset();
  const Clock::time_point now = Clock::from_time_t(1773489600);  // 2026-03-14 12:00 UTC
  const auto day = std::chrono::hours(24);
  std::vector<AnswerRow> rows;
  int64_t id = 0;
  // Ten days ago (before this week): 3 x 4 known by heart then.
  for (int i = 0; i < 3; ++i) rows.push_back(Row(++id, 3, 4, true, 1000, now - 10 * day));
  // Today: 3 x 4 still fluent, 7 x 8 wrong twice and right slowly, 2 x 2 fluent, 9 x 9 right but slow.
  for (int i = 0; i < 2; ++i) rows.push_back(Row(++id, 7, 8, false, 5000, now));
  rows.push_back(Row(++id, 7, 8, true, 7000, now));
  // One day back puts these three on 13 March, which is why they show up at perDay[12] and make a
  // second day of the week.
  for (int i = 0; i < 3; ++i) rows.push_back(Row(++id, 2, 2, true, 2000, now - day));
  rows.push_back(Row(++id, 9, 9, true, 4000, now));
  rows.push_back(Row(++id, 9, 9, true, 6000, now));
  // Older than the window: counted for fluency only.
  rows.push_back(Row(++id, 5, 5, false, 1000, now - 40 * day));

  // The 14 days end with today, so index 13 is 14 March and index 0 is 1 March; a row from n days
  // ago lands at 13 - n, ten days ago at 3.
  const report::ReportData d = report::Compute("Ala", 1, 14, rows, 0, now, 3000);
  ASSERT_EQ(d.perDay.size(), 14u);
  EXPECT_EQ(d.perDay.back().date, "2026-03-14");
  EXPECT_EQ(d.perDay.back().right, 3);
  EXPECT_EQ(d.perDay.back().wrong, 2);
  EXPECT_EQ(d.perDay[12].right, 3);
  EXPECT_EQ(d.perDay[3].right, 3);  // ten days ago
  // Of the 12 rows, the 5 x 5 one is 40 days old and drops out, leaving 11. The week also loses
  // the three 3 x 4 rows of ten days ago, leaving 8.
  EXPECT_EQ(d.windowAnswers, 11);
  EXPECT_EQ(d.weekAnswers, 8);
  EXPECT_EQ(d.weekDays, 2);
  EXPECT_EQ(d.tables[7].answers, 3);
  EXPECT_EQ(d.tables[7].right, 1);
  // The times for 7 x 8 are 5000, 5000 and 7000, wrong answers included, so the middle one is
  // 5000.
  EXPECT_EQ(d.tables[7].medianMs, 5000);
  EXPECT_EQ(d.tables[9].medianMs, 5000);  // the middle of two: their mean
  EXPECT_EQ(d.tables[5].answers, 0);
  // Factors run from 0 to 12, so there are 13 * 13 questions, and the grid holds a x b at a * 13 +
  // b.
  EXPECT_EQ(d.questions, 169);
  EXPECT_EQ(d.fluentNow, 2);      // 3 x 4 and 2 x 2
  EXPECT_EQ(d.fluentWeekAgo, 1);  // 3 x 4
  EXPECT_EQ(d.grid[7 * 13 + 8], history::Fluency::Learning);
  // The single wrong 5 x 5 answer lies outside the 14 days but still marks the question as asked,
  // unlike 1 x 1 below.
  EXPECT_EQ(d.grid[5 * 13 + 5], history::Fluency::Learning);
  EXPECT_EQ(d.grid[1 * 13 + 1], history::Fluency::NotAsked);
  // Most wrong first, then the slowest; quick right answers are not hard.
  ASSERT_EQ(d.hardest.size(), 2u);
  EXPECT_EQ(d.hardest[0].a, 7);
  EXPECT_EQ(d.hardest[0].wrong, 2);
  ASSERT_EQ(d.hardest[0].last.size(), 3u);
  // The three 7 x 8 rows share one time, so the order falls to the ids: the right answer has id 6,
  // the wrong ones 4 and 5.
  EXPECT_TRUE(d.hardest[0].last[0].correct);  // newest first
  EXPECT_EQ(d.hardest[1].a, 9);

  // After a reset only later answers count for fluency.
  const report::ReportData reset = report::Compute("Ala", 1, 14, rows, 3, now, 3000);
  EXPECT_EQ(reset.fluentNow, 1);
  EXPECT_EQ(reset.fluentWeekAgo, 0);
}

TEST(ReportFigures, TestsGroupedAndStarredLikeTheSummary) {
  const Clock::time_point now = Clock::now();
  std::vector<AnswerRow> rows;
  int64_t id = 0;
  // A test of 10 with 9 right, a lesson answer, then a test of 5 all right an hour later.
  for (int i = 0; i < 10; ++i)
    rows.push_back(Row(++id, 2, i, i != 0, 1000, now - std::chrono::minutes(90 - i), "test"));
  // This lesson answer sits between the two runs of test answers and must neither join a test nor
  // count as one.
  rows.push_back(Row(++id, 2, 3, true, 1000, now - std::chrono::minutes(70)));
  for (int i = 0; i < 5; ++i) rows.push_back(Row(++id, 3, i, true, 1000, now - std::chrono::minutes(10 - i), "test"));
  const report::ReportData d = report::Compute("Ala", 1, 14, rows, 0, now, 3000);
  // Tests come oldest first: the run of ten from 90 to 81 minutes ago, then the run of five from
  // 10 to 6 minutes ago.
  ASSERT_EQ(d.tests.size(), 2u);
  EXPECT_EQ(d.tests[0].answers, 10);
  EXPECT_EQ(d.tests[0].right, 9);
  // Nine of ten on a scale of five stars is 4.5, hence four full stars and a half one.
  EXPECT_EQ(d.tests[0].fullStars, 4);
  EXPECT_EQ(d.tests[0].halfStars, 1);
  EXPECT_EQ(d.tests[1].fullStars, 5);
}

// Ties among the hardest go by the question, a middle of two is their mean (rounded down), and only
// the history's own time form parses.
TEST(ReportFigures, HardestTiesEvenMediansAndTimeForm) {
  const Clock::time_point now = Clock::now();
  std::vector<AnswerRow> rows;
  int64_t id = 0;
  // 4 x 3 is added before 2 x 3 with the same times and mistakes, so the order expected below can
  // come only from comparing the questions, not from the order of the rows.
  for (int a : {4, 2}) {
    rows.push_back(Row(++id, a, 3, false, 4000, now));
    rows.push_back(Row(++id, a, 3, true, 4001, now));
  }
  rows.push_back(Row(++id, 2, 2, false, 9000, now));  // as many wrong, slower: first
  const report::ReportData d = report::Compute("Ala", 1, 14, rows, 0, now, 3000);
  ASSERT_EQ(d.hardest.size(), 3u);
  EXPECT_EQ(std::pair(d.hardest[0].a, d.hardest[0].b), std::pair(2, 2));
  EXPECT_EQ(std::pair(d.hardest[1].a, d.hardest[1].b), std::pair(2, 3));
  EXPECT_EQ(std::pair(d.hardest[2].a, d.hardest[2].b), std::pair(4, 3));
  // The times are 4000 and 4001; their mean 4000.5 is cut to 4000.
  EXPECT_EQ(d.hardest[1].medianMs, 4000);
  EXPECT_EQ(d.hardest[1].last[0].at, rows[3].at);

  struct Case {
    const char* text;
    bool parses;
    int64_t ms;
  };
  // The first case is noon of 14 March 2026 plus 250 ms, the third a leap day. The refused ones
  // lack the Z, have a space for the T, a month 13, two digits of milliseconds, a trailing space,
  // or nothing at all.
  for (const Case& c :
       {Case{"2026-03-14T12:00:00.250Z", true, 1773489600250}, Case{"1970-01-01T00:00:00.000Z", true, 0},
        Case{"2024-02-29T23:59:59.999Z", true, 1709251199999}, Case{"2026-03-14T12:00:00.250", false, 0},
        Case{"2026-03-14 12:00:00.250Z", false, 0}, Case{"2026-13-14T12:00:00.250Z", false, 0},
        Case{"2026-03-14T12:00:00.25Z", false, 0}, Case{"2026-03-14T12:00:00.250Z ", false, 0}, Case{"", false, 0}}) {
    Clock::time_point at;
    EXPECT_EQ(report::ParseIsoUtc(c.text, at), c.parses) << c.text;
    if (c.parses) {
      EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count(), c.ms) << c.text;
    }
  }
}

// The figures read through HistoryReader from a stored history against ones worked out here from the
// same rows, a local date per row, in zones whose days are not UTC's: half an hour and three quarters
// off, with summer time changing at 3 o'clock and at midnight (so that a day starts at 1 o'clock).
TEST(ReportFigures, ReaderAgreesWithTheRowsOnLocalDays) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv. The pointer itself is later
  // tested only for null, which tells an unset TZ from an empty one.
  const std::string savedTz = saved ? saved : "";
  // 2026-10-04 12:00 UTC: the first Sunday of October, when the three summer-time zones change.
  const Clock::time_point now = Clock::from_time_t(1791115200);
  // In these POSIX zone strings a minus sign means east of Greenwich, so XST-9:30 is nine and a
  // half hours ahead of UTC. M10.1.0 is the first Sunday of October, and /0 moves the change from
  // the default 2 o'clock to midnight. M9.5.0 is the last Sunday of September, 27 September in
  // 2026, which also falls within the 14 days.
  for (const char* zone :
       {"UTC0", "XST-9:30XDT,M10.1.0,M4.1.0/3", "XST3XDT,M10.1.0/0,M2.3.0/0", "NPT-5:45", "XST-13XDT,M9.5.0,M4.1.0/3"}) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    tzset();
    testutil::TempDir dir;
    {
      // The history object lives only in this block, so it is gone before the file is read back
      // below.
      history::AnswerHistory h(dir / "history.sqlite3");
      for (int i = 0; i < 1500; ++i) {
        history::JudgedAnswer a;
        // Every seventh row belongs to another profile and every eleventh to the other mode; both
        // kinds must be filtered out by the readers, which ask for "Ala" and mode 1.
        a.profile = i % 7 ? "Ala" : "Ola";
        a.mode = i % 11 ? 1 : 0;
        a.a = (i * 7) % 13;
        a.b = (i * 5) % 13;
        // In mode 0 the first number becomes the product: for i = 11 the pair 12 and 3 is stored
        // as 36 and 3.
        if (a.mode == 0) a.a *= a.b;
        a.correct = i % 5 != 0;
        a.given = a.correct ? a.a * a.b : 1;
        // Kinds come in blocks of 20: rows 0 to 19 are test answers, 20 to 59 lesson answers, 60
        // to 79 test answers again, so there are many separate tests to group.
        a.kind = (i / 20) % 3 == 0 ? history::Kind::Test : history::Kind::Lesson;
        a.ms = 1000 + 250 * (i % 13);
        // Every 17 minutes from 18 days back, a few in the next day (a clock set back since).
        a.at = now - std::chrono::hours(18 * 24) + std::chrono::minutes(17 * i) +
               (i % 97 == 0 ? std::chrono::hours(48) : std::chrono::hours(0));
        h.Record(a);
        // A reset part-way through makes the fluency figures depend on skipping the earlier rows,
        // while the daily counts still include them.
        if (i == 400) h.RecordReset("Ala", a.at);
      }
    }
    std::vector<AnswerRow> rows;
    int64_t lastReset = 0;
    std::string error;
    // Fetches the plain rows and the id of the last reset, the input for both the hand-made counts
    // and the Compute call further down. The reader below works from the same file on its own.
    ASSERT_TRUE(report::ReadAnswers(dir / "history.sqlite3", "Ala", 1, rows, lastReset, error)) << error;
    ASSERT_GT(lastReset, 0);
    report::ReportData d;
    report::HistoryReader reader(dir / "history.sqlite3");
    ASSERT_TRUE(reader.Read("Ala", 1, 14, now, 3000, d, error)) << error;

    // The local date of each row and of each of the last 14 days, worked out one by one.
    auto localDate = [](std::time_t t) {
      std::tm tm{};
      localtime_r(&t, &tm);
      char text[16];
      std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
      return std::string(text);
    };
    std::vector<std::string> days;
    // Steps of 86400 s hit each local date exactly once, because an hour's change never carries
    // these times over midnight. The tightest zone is the 13-hour one, where the local time is
    // 01:00 before the change and 02:00 after it.
    for (std::time_t t = Clock::to_time_t(now) - 13 * 86400; days.size() < 14; t += 86400) days.push_back(localDate(t));
    // Today is days[13], so the week of seven days including today begins at index 7.
    const std::string weekStart = days[7];
    std::map<std::string, std::pair<int, int>> perDay;
    std::set<std::string> weekDates;
    int window = 0, week = 0;
    for (const AnswerRow& r : rows) {
      Clock::time_point at;
      ASSERT_TRUE(report::ParseIsoUtc(r.at, at));
      const std::string date = localDate(Clock::to_time_t(at));
      // Only the early end is cut off. A row dated after today still counts for the window and the
      // week, although no entry of perDay shows it.
      if (date < days.front()) continue;
      ++window;
      (r.correct ? perDay[date].first : perDay[date].second)++;
      if (date >= weekStart) {
        ++week;
        weekDates.insert(date);
      }
    }
    ASSERT_EQ(d.perDay.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
      EXPECT_EQ(d.perDay[i].date, days[i]);
      // Looking up a date without answers creates a pair of zeros in the map, so empty days are
      // compared too.
      EXPECT_EQ(d.perDay[i].right, perDay[days[i]].first) << days[i];
      EXPECT_EQ(d.perDay[i].wrong, perDay[days[i]].second) << days[i];
    }
    EXPECT_EQ(d.windowAnswers, window);
    EXPECT_EQ(d.weekAnswers, week);
    EXPECT_EQ(d.weekDays, static_cast<int>(weekDates.size()));
    ASSERT_FALSE(weekDates.empty());
    // The row i = 1455 causes this: 18 days back plus 24735 minutes plus 48 hours is 28 hours 15
    // minutes after now, the next date or later in each of the zones.
    EXPECT_GT(*weekDates.rbegin(), days.back());  // a day after today counts among them

    // Everything else as the figures of the rows.
    const report::ReportData e = report::Compute("Ala", 1, 14, rows, lastReset, now, 3000);
    // The stored grid and fluency counts have to match those computed from the rows with the same
    // last reset.
    EXPECT_EQ(d.grid, e.grid);
    EXPECT_EQ(d.fluentNow, e.fluentNow);
    EXPECT_EQ(d.fluentWeekAgo, e.fluentWeekAgo);
    for (size_t t = 1; t <= 12; ++t) {
      EXPECT_EQ(d.tables[t].answers, e.tables[t].answers);
      EXPECT_EQ(d.tables[t].right, e.tables[t].right);
      EXPECT_EQ(d.tables[t].medianMs, e.tables[t].medianMs);
    }
    ASSERT_EQ(d.hardest.size(), e.hardest.size());
    for (size_t i = 0; i < d.hardest.size(); ++i) {
      EXPECT_EQ(std::pair(d.hardest[i].a, d.hardest[i].b), std::pair(e.hardest[i].a, e.hardest[i].b));
      ASSERT_EQ(d.hardest[i].last.size(), e.hardest[i].last.size());
      // Each row has a time of its own here, so equal time texts mean the same answers in the same
      // order.
      for (size_t j = 0; j < d.hardest[i].last.size(); ++j) EXPECT_EQ(d.hardest[i].last[j].at, e.hardest[i].last[j].at);
    }
    ASSERT_EQ(d.tests.size(), e.tests.size());
    for (size_t i = 0; i < d.tests.size(); ++i) {
      EXPECT_EQ(d.tests[i].date, e.tests[i].date);
      EXPECT_EQ(d.tests[i].answers, e.tests[i].answers);
    }
  }
  // The zone belongs to the whole process, so it is put back for the tests that run after this
  // one.
  if (saved) setenv("TZ", savedTz.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(ReportFigures, CsvQuotesAndKeepsEveryRowOfTheWindow) {
  const Clock::time_point now = Clock::now();
  std::vector<AnswerRow> rows = {Row(1, 2, 3, true, 900, now), Row(2, 4, 5, false, 1200, now),
                                 Row(3, 6, 6, true, 800, now - std::chrono::hours(24 * 30))};
  // A comma and quotes in one field force quoting, and each inner quote has to be doubled.
  rows[1].profile = "Ala, \"Ola\"";
  // An answer without a given value must leave its column empty, seen below as the two commas
  // between 5 and 0.
  rows[1].given.reset();
  const std::string csv = report::AnswersCsv(rows, 14, now);
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "id,profile,mode,a,b,given,correct,kind,form,ms,at");
  // The search text starts and ends with a line break, so it matches the complete row and not a
  // part of one.
  EXPECT_NE(csv.find("\r\n2,\"Ala, \"\"Ola\"\"\",1,4,5,,0,lesson,offered,1200," + rows[1].at + "\r\n"),
            std::string::npos);
  EXPECT_EQ(csv.find("\r\n3,"), std::string::npos);  // outside the 14 days
}

// Runs the real program against a data folder with one saved profile. The reports go to a second
// folder, so anything the tool leaves behind can be listed without the app's own data in the way.
class ReportTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // English is stored as the profile's language, and the tests that pass no --language expect
    // English text.
    User ala = NewProfile("Ala");
    ala.mode = 1;
    ala.langCode = LanguageCode::EN;
    {
      SaveManager<User> store(m_dir / "UsersSave");
      store.SaveSync("Ala", ala);
    }
    // Names Ala as the current user, so that a report asked for without --profile is hers.
    std::ofstream(m_dir / "playerprefs.json")
        << R"({"entries": {"currentUserName": {"type": "string", "value": "Ala"}}, "version": 1})";
  }

  // Adds answers one second apart, the last a second before now. Each fourth is wrong, starting
  // with the first, and the first ten are test answers.
  void WriteHistory(int answers) {
    history::AnswerHistory h(m_dir / "history.sqlite3");
    const auto now = Clock::now();
    for (int i = 0; i < answers; ++i) {
      history::JudgedAnswer a;
      a.profile = "Ala";
      a.mode = 1;
      a.a = 1 + i % 12;
      a.b = i % 13;
      a.correct = i % 4 != 0;
      a.given = a.correct ? a.a * a.b : a.a * a.b + 1;
      a.kind = i < 10 ? history::Kind::Test : history::Kind::Lesson;
      a.ms = 1000 + 100 * i;
      a.at = now - std::chrono::seconds(answers - i);
      h.Record(a);
    }
    // The report is made by another process reading the file, so the rows must be written before
    // this returns.
    h.WaitForPendingWrites();
  }

  // The arguments go to the shell as they are, so callers put quotes around their paths.
  ToolRun Report(const std::string& args) {
    return Shell(m_out, std::string("'") + TT_TIMESTABLES_EXE + "' report --data-dir '" + m_dir.path() + "' " + args);
  }

  testutil::TempDir m_dir;
  testutil::TempDir m_out;
};

TEST_F(ReportTool, PdfPngAndCsvOfTheCurrentProfile) {
  WriteHistory(40);
  // One language each for Latin letters, right-to-left writing and Japanese characters, since the
  // text has to survive being drawn and then extracted from the PDF.
  for (const char* language : {"EN", "AR", "JA"}) {
    ToolRun r = Report(std::string("--language ") + language + " --out '" + (m_out / language) + ".pdf'");
    ASSERT_EQ(r.status, 0) << r.err;
    ToolRun info = Shell(m_out, "pdfinfo '" + (m_out / language) + ".pdf'");
    EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out;
    ToolRun text = Shell(m_out, "pdftotext '" + (m_out / language) + ".pdf' -");
    ASSERT_EQ(text.status, 0);
    const std::string expected = std::string(language) == "EN"   ? "Answers this week: 40, on 1 of 7 days"
                                 : std::string(language) == "JA" ? "今週のこたえ：40（7日のうち1日）"
                                                                 : "إجابات هذا";  // the words in logical order
    EXPECT_NE(text.out.find(expected), std::string::npos) << language << ":\n" << text.out;
    EXPECT_NE(text.out.find("Ala"), std::string::npos);
    EXPECT_NE(text.out.find("40"), std::string::npos);
  }

  ASSERT_EQ(Report("--out '" + (m_out / "r.png") + "'").status, 0);
  cairo_surface_t* png = cairo_image_surface_create_from_png((m_out / "r.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 1240);
  EXPECT_GT(cairo_image_surface_get_height(png), 1240);
  const unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  int coloured = 0;
  // Looks at every fourth pixel of every fourth row. The stride is in bytes and may exceed the
  // width times 4, so rows are addressed through it. The mask drops the top byte and leaves the
  // colour, with 0xffffff as white.
  for (int y = 0; y < cairo_image_surface_get_height(png); y += 4)
    for (int x = 0; x < 1240; x += 4) {
      const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      if ((p & 0xffffff) != 0xffffff) ++coloured;
    }
  EXPECT_GT(coloured, 2000);
  cairo_surface_destroy(png);

  ASSERT_EQ(Report("--mode multiplication --days 7 --out '" + (m_out / "r.csv") + "'").status, 0);
  // Python's csv module reads the file as an independent check of the quoting; newline='' leaves
  // the line ends to that module.
  ToolRun csv = Shell(m_out,
                      "python3 -c \"import csv,sys; rows=list(csv.DictReader(open(sys.argv[1], newline=''))); "
                      "print(len(rows), rows[0]['profile'], rows[0]['a'], rows[0]['b'], rows[0]['kind'], "
                      "rows[-1]['correct'], rows[-1]['ms'])\" '" +
                          (m_out / "r.csv") + "'");
  // The first row, i = 0, is 1 x 0 from the test block. The last, i = 39, is right because 39 % 4
  // is 3, and took 1000 + 100 * 39 = 4900 ms.
  EXPECT_EQ(csv.out, "40 Ala 1 0 test 1 4900\n") << csv.err;
}

// WriteHistory is not called, so the tool finds a profile without any answers. That still ends
// with status 0 and a page, but without the chart's heading.
TEST_F(ReportTool, EmptyHistoryGivesAFriendlyPage) {
  ToolRun run = Report("--out '" + (m_out / "e.pdf") + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  ToolRun text = Shell(m_out, "pdftotext '" + (m_out / "e.pdf") + "' -");
  EXPECT_NE(text.out.find("No answers yet"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("Answers per day"), std::string::npos);
}

TEST_F(ReportTool, BadArgumentsAreRefusedAndNothingIsWritten) {
  WriteHistory(3);
  // OUT and MISSING are placeholders filled in below. Status 2 marks arguments that are refused,
  // status 1 a target folder that does not exist.
  const struct {
    std::string args;
    int status;
    const char* says;
  } cases[] = {
      {"--profile Nobody --out OUT.pdf", 2, "no profile \"Nobody\""},
      {"--profile ../x --out OUT.pdf", 2, "no profile name"},
      {"--mode addition --out OUT.pdf", 2, "--mode is multiplication or division"},
      {"--days 0 --out OUT.pdf", 2, "--days takes a whole number"},
      {"--days 100000 --out OUT.pdf", 2, "--days takes a whole number"},
      {"--days 7x --out OUT.pdf", 2, "--days takes a whole number"},
      {"--language XX --out OUT.pdf", 2, "not one of the app's languages"},
      {"--out OUT.txt", 2, "does not end in .pdf, .png or .csv"},
      {"--out OUT", 2, "does not end in .pdf, .png or .csv"},
      {"--out MISSING/r.pdf", 1, "no folder"},
      {"", 2, "--out FILE is needed"},
      {"--out OUT.pdf --out OUT.png", 2, "given twice"},
      {"--colour red --out OUT.pdf", 2, "unknown argument"},
      {"--out", 2, "--out needs a value"},
  };
  for (const auto& c : cases) {
    std::string args = c.args;
    // Replaces until none is left, as one case holds two. The path put in must not contain the
    // placeholder itself, or the loop would not end.
    for (size_t at; (at = args.find("OUT")) != std::string::npos;) args.replace(at, 3, m_out / "r");
    for (size_t at; (at = args.find("MISSING")) != std::string::npos;) args.replace(at, 7, m_out / "missing");
    ToolRun r = Report(args);
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args;
    // The two names allowed are the capture files that Shell writes into the same folder.
    for (const auto& entry : std::filesystem::directory_iterator(m_out.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "stdout" || name == "stderr") << c.args << " left " << name;
    }
  }
  ToolRun help = Shell(m_out, std::string("'") + TT_TIMESTABLES_EXE + "' --help");
  EXPECT_NE(help.out.find("report"), std::string::npos);
}

// The page for parents through the about page's gate (tests/e2e/parents_report.script): a tap and a
// 2 s press leave it shut, a 3 s hold opens it on the current profile's report.
TEST(ParentsPage, OpensOnlyAfterAHoldAndShowsTheReport) {
  testutil::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  {
    // Twenty right and ten wrong answers, all within the last two minutes, so that the chart's bar
    // for the day has both colours. They are stored for DefaultUser because this test saves no
    // profile of its own.
    history::AnswerHistory h(dir / "data/history.sqlite3");
    for (int i = 0; i < 30; ++i) {
      history::JudgedAnswer a;
      a.profile = "DefaultUser";
      a.a = 3;
      a.b = i % 10;
      a.correct = i % 3 != 0;
      a.given = a.a * a.b + (a.correct ? 0 : 1);
      a.ms = 1500;
      a.at = Clock::now() - std::chrono::seconds(100 - i);
      h.Record(a);
    }
  }
  const std::string script = testsupport::E2eScript("parents_report.script", dir.path());
  // An empty text means that there is no script to run, so the test stops here.
  ASSERT_FALSE(script.empty());
  std::ofstream(dir / "parents.script") << script;
  ASSERT_EQ(testsupport::RunHeadless(dir.path(), dir / "parents.script", {}), 0);
  auto shot = testsupport::Shot(dir / "parents.png");
  ASSERT_TRUE(shot);
  // The day's bar in the report's chart: green (right) with red stripes (wrong) above it.
  int green = 0, red = 0;
  // Samples every second pixel both ways, so one hit stands for about four pixels. The two colour
  // tests cannot both hold, as green needs red below 80 and red needs it above 170.
  for (int y = 700; y < 1000; y += 2)
    for (int x = 60; x < 1020; x += 2) {
      const engine::Rgba p = shot->GetPixel(x, y);
      if (p.g > 100 && p.r < 80 && p.b < 80) ++green;
      if (p.r > 170 && p.g < 80 && p.b < 80) ++red;
    }
  EXPECT_GT(green, 200);
  EXPECT_GT(red, 20);
}
