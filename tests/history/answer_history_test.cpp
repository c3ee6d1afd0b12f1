// The answer history's file: what a row holds, the writes that shutdown waits for, the schema and its
// migration from version 1, resets, and the fluency of answer sequences.
#include "history/answer_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/runtime/log.h"
#include "engine/runtime/shared_library.h"
#include "history/fluency.h"
#include "history/sqlite_library.h"
#include "report/report_data.h"
#include "tests/history/history_db.h"
#include "tests/support/temp_dir.h"

namespace {

using history::AnswerHistory;
using history::Fluency;
using history::JudgedAnswer;
using history::PastAnswer;
using testhistory::Query;
using testhistory::Row;

// 2026-03-14T10:15:00.250Z
const std::chrono::system_clock::time_point kAt =
    std::chrono::system_clock::time_point(std::chrono::milliseconds(1773483300250LL));

// Every answer gets the same time, kAt, so the tests that expect an order rely on the order of
// recording, not on the time stamps.
JudgedAnswer Answer(int a, int b, std::optional<int> given, bool correct, int64_t ms,
                    history::Kind kind = history::Kind::Lesson, history::Form form = history::Form::Offered,
                    const std::string& profile = "DefaultUser", int mode = 1) {
  JudgedAnswer r;
  r.profile = profile;
  r.mode = mode;
  r.a = a;
  r.b = b;
  r.given = given;
  r.correct = correct;
  r.kind = kind;
  r.form = form;
  r.ms = ms;
  r.at = kAt;
  return r;
}

class AnswerHistoryTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so each one starts without a history file.
  // Histories opened in a test body are closed before dir is destroyed.
  std::string File() const { return dir / "history.sqlite3"; }
  testutil::TempDir dir;
};

// SQLite is loaded when the history is first opened or read; without it the history is not kept, the
// reason is logged once, the report's reader gives it as its error, and no file is made. In a process
// of its own, as the library is looked for once.
TEST(AnswerHistoryDeathTest, WithoutSqliteNothingIsKeptAndTheReasonIsGiven) {
  // This style runs the test binary anew for the child, so a library that an earlier test has
  // loaded is not already present there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(([] {
                engine::SharedLibrary::Replace(history::SqliteLibrary::kSoname, "/nonexistent/libsqlite3.so.0");
                // Capturing starts before the history is opened, as that is when the reason is
                // logged.
                engine::LogCapture log;
                const std::string reason = "cannot load /nonexistent/libsqlite3.so.0";
                bool ok = false;
                {
                  // std::_Exit runs no destructors. This inner block ends before it, so the
                  // temporary directory is still removed, and ok is declared outside to carry the
                  // result out.
                  testutil::TempDir dir;
                  bool kept = true;
                  {
                    AnswerHistory history(dir / "history.sqlite3");
                    kept = history.ok();
                  }
                  const bool made = std::filesystem::exists(dir / "history.sqlite3");
                  std::ofstream(dir / "old.sqlite3") << "a file to read";  // the reader loads SQLite for a file only
                  report::HistoryReader reader(dir / "old.sqlite3");
                  int64_t newest = 0, reset = 0;
                  std::string error;
                  const bool read = reader.Version("Ala", newest, reset, error);
                  size_t notKept = 0;
                  for (const std::string& line : log.Texts())
                    notKept += line.starts_with("Answer history not kept: " + reason);
                  // Failed expectations inside the child would not reach the parent process, so
                  // all the conditions are gathered into one value and reported as the exit code.
                  ok = !kept && !made && !read && error.starts_with(reason) && notKept == 1;
                }
                std::_Exit(ok ? 0 : 1);
              }()),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(AnswerHistoryTest, RowsHoldTheNamedColumnsAndShutdownWaitsForThem) {
  {
    AnswerHistory h(File());
    h.Record(Answer(7, 8, 56, true, 2100));
    // The second row differs from the first in profile, mode, kind, form and verdict, so a column
    // written with a fixed or swapped value shows up in the comparison below.
    h.Record(Answer(56, 8, 6, false, 4000, history::Kind::Test, history::Form::Typed, "User_2", 0));
    h.Record(Answer(3, 4, std::nullopt, false, 15000, history::Kind::Test, history::Form::Offered));
    // Enough rows to leave work in the queue when the block ends. Together with the three above
    // they make the 503 counted below.
    for (int i = 0; i < 500; ++i) h.Record(Answer(2, i % 13, 2 * (i % 13), true, i));
  }  // destroyed at once: the queued rows must still land
  // Ordering by id returns the rows in the order they were recorded, which also shows that the
  // queue keeps that order.
  const auto rows = Query(File(),
                          "SELECT profile, mode, a, b, given, correct, kind, form, ms, at FROM answers "
                          "ORDER BY id LIMIT 3");
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows,
            (std::vector<Row>{
                {"DefaultUser", "1", "7", "8", "56", "1", "lesson", "offered", "2100", "2026-03-14T10:15:00.250Z"},
                {"User_2", "0", "56", "8", "6", "0", "test", "typed", "4000", "2026-03-14T10:15:00.250Z"},
                {"DefaultUser", "1", "3", "4", "NULL", "0", "test", "offered", "15000", "2026-03-14T10:15:00.250Z"},
            }));
  EXPECT_EQ((*Query(File(), "SELECT COUNT(*) FROM answers"))[0][0], "503");
  EXPECT_EQ((*Query(File(), "PRAGMA user_version"))[0][0], "2");
  // SQLite stores WAL mode in the file itself, so this separate connection sees what the history
  // has set.
  EXPECT_EQ((*Query(File(), "PRAGMA journal_mode"))[0][0], "wal");
}

// Five answers to the same question, of which three belong to DefaultUser in mode 1. The other two
// differ in just the profile or just the mode, so each filter is tested by itself.
TEST_F(AnswerHistoryTest, LastAnswersAreNewestFirstPerQuestionProfileAndMode) {
  AnswerHistory h(File());
  h.Record(Answer(7, 8, 54, false, 5000));
  h.Record(Answer(7, 8, 56, true, 2000));
  h.Record(Answer(7, 8, 56, true, 1000, history::Kind::Test));
  h.Record(Answer(7, 8, 56, true, 1000, history::Kind::Lesson, history::Form::Offered, "User_2"));
  h.Record(Answer(7, 8, 56, true, 1000, history::Kind::Lesson, history::Form::Offered, "DefaultUser", 0));
  // The history is still open and the answers were recorded a moment ago, so the read has to
  // include rows that may still be queued. The result has one list for each question asked, in the
  // same order.
  const auto lists = h.LastAnswers("DefaultUser", 1, {{7, 8}, {8, 7}}, 5);
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[0].size(), 3u);
  // The newest match is the Test answer: lessons and tests share one list.
  EXPECT_EQ(lists[0][0].ms, 1000);
  EXPECT_EQ(lists[0][1].ms, 2000);
  EXPECT_FALSE(lists[0][2].correct);
  EXPECT_EQ(lists[0][2].given, 54);
  EXPECT_EQ(lists[0][2].at, "2026-03-14T10:15:00.250Z");
  // 8 and 7 is a different question from 7 and 8, and a question without answers gives an empty
  // list, so the positions still match the request.
  EXPECT_TRUE(lists[1].empty());
  // Three answers match, and the limit of 2 cuts the list.
  EXPECT_EQ(h.LastAnswers("DefaultUser", 1, {{7, 8}}, 2)[0].size(), 2u);
}

TEST_F(AnswerHistoryTest, AResetKeepsTheRowsAndHidesThemFromTheLatestAnswers) {
  {
    AnswerHistory h(File());
    h.Record(Answer(7, 8, 56, true, 1000));
    h.Record(Answer(7, 8, 56, true, 1000, history::Kind::Lesson, history::Form::Offered, "User_2"));
    // The reset carries the same time as all the answers, so time cannot tell which of them came
    // before it.
    h.RecordReset("DefaultUser", kAt);
    EXPECT_TRUE(h.LastAnswers("DefaultUser", 1, {{7, 8}}, 3)[0].empty());
    EXPECT_EQ(h.LastAnswers("User_2", 1, {{7, 8}}, 3)[0].size(), 1u);  // another profile's reset
    h.Record(Answer(7, 8, 55, false, 900));
  }
  // The first history was closed at the end of its block, so this one knows of the reset only
  // through the file.
  AnswerHistory again(File());  // the reset is kept in the file
  const auto after = again.LastAnswers("DefaultUser", 1, {{7, 8}}, 3)[0];
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].given, 55);
  EXPECT_EQ((*Query(File(), "SELECT COUNT(*) FROM answers"))[0][0], "3");
  // The reset holds the id of the last answer before it, counted over all profiles: the answers of
  // DefaultUser and User_2 have ids 1 and 2, so it stores 2. The wrong answer recorded later has
  // id 3 and stays visible.
  EXPECT_EQ((*Query(File(), "SELECT profile, after_answer FROM resets"))[0], (Row{"DefaultUser", "2"}));
}

TEST_F(AnswerHistoryTest, AVersionOneFileIsBroughtToVersionTwoWithItsRows) {
  // The version 1 layout is written out here, without the resets table and the answers_question
  // index. It must stay as it is when the current schema changes, since it stands for files that
  // already exist.
  ASSERT_TRUE(testhistory::Exec(
      File(),
      "CREATE TABLE answers(id INTEGER PRIMARY KEY, profile TEXT NOT NULL, mode INTEGER NOT NULL, a INTEGER NOT "
      "NULL, b INTEGER NOT NULL, given INTEGER, correct INTEGER NOT NULL, kind TEXT NOT NULL, form TEXT NOT NULL, "
      "ms INTEGER NOT NULL, at TEXT NOT NULL);"
      "INSERT INTO answers(profile, mode, a, b, given, correct, kind, form, ms, at) VALUES "
      "('DefaultUser', 1, 6, 7, 42, 1, 'lesson', 'offered', 1500, '2025-01-01T00:00:00.000Z');"
      "PRAGMA user_version=1;"));
  {
    AnswerHistory h(File());
    ASSERT_TRUE(h.ok());
    // Read before the reset below, which would hide the old row from this list.
    const auto old = h.LastAnswers("DefaultUser", 1, {{6, 7}}, 3)[0];
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].ms, 1500);
    h.RecordReset("DefaultUser", kAt);
    h.Record(Answer(6, 7, 42, true, 800));
  }
  EXPECT_EQ((*Query(File(), "PRAGMA user_version"))[0][0], "2");
  // The old row and the new one: neither the migration nor the reset removes answers.
  EXPECT_EQ((*Query(File(), "SELECT COUNT(*) FROM answers"))[0][0], "2");
  EXPECT_EQ((*Query(File(), "SELECT COUNT(*) FROM resets"))[0][0], "1");
  EXPECT_EQ((*Query(File(), "SELECT name FROM sqlite_master WHERE name = 'answers_question'")).size(), 1u);
}

// Version 9 is above the 2 this code writes. Opening must refuse such a file, and recording into
// the refused history must do nothing to it.
TEST_F(AnswerHistoryTest, AFileOfANewerSchemaIsLeftAsItIs) {
  ASSERT_TRUE(testhistory::Exec(File(), "CREATE TABLE future(x); PRAGMA user_version=9;"));
  {
    AnswerHistory h(File());
    EXPECT_FALSE(h.ok());
    h.Record(Answer(1, 1, 1, true, 1));
  }
  EXPECT_EQ((*Query(File(), "PRAGMA user_version"))[0][0], "9");
  // Query gives nullopt when the statement cannot be prepared, so this shows that no answers table
  // was created in the file.
  EXPECT_FALSE(Query(File(), "SELECT * FROM answers"));
}

// Fluency of answer sequences (newest first), threshold 3000 ms.
TEST(Fluency, StatesOfAnswerSequences) {
  // R makes a right answer and W a wrong one, each taking the given milliseconds. A timeout has no
  // given value and counts as wrong.
  auto R = [](int64_t ms) { return PastAnswer{56, true, ms, ""}; };
  auto W = [](int64_t ms) { return PastAnswer{55, false, ms, ""}; };
  const PastAnswer timeout{std::nullopt, false, 15000, ""};
  struct Case {
    const char* what;
    std::vector<PastAnswer> answers;
    Fluency expected;
  };
  // Taken together, the cases fix the rule. Only the three newest answers count; fewer than three,
  // or a wrong one among them, give Learning. Otherwise one answer above 3000 ms gives Slow, and
  // none gives Fluent. So 900, 3001, 1000 is Slow, while 900, 800, 1000 with the second one wrong
  // is Learning, however quick it was.
  const Case cases[] = {
      {"never asked", {}, Fluency::NotAsked},
      {"three quick rights", {R(900), R(2000), R(3000)}, Fluency::Fluent},
      {"exactly at the threshold counts as quick", {R(3000), R(3000), R(3000)}, Fluency::Fluent},
      {"one slow among three rights", {R(900), R(3001), R(1000)}, Fluency::Slow},
      {"three slow rights", {R(5000), R(6000), R(7000)}, Fluency::Slow},
      {"a wrong one among the last three", {R(900), W(800), R(1000)}, Fluency::Learning},
      {"the newest wrong", {W(500), R(900), R(900), R(900)}, Fluency::Learning},
      {"a timeout among them", {R(900), R(900), timeout}, Fluency::Learning},
      {"a wrong one before the last three does not count", {R(900), R(900), R(900), W(100)}, Fluency::Fluent},
      {"a slow one before the last three does not count", {R(900), R(900), R(900), R(9000)}, Fluency::Fluent},
      {"two quick rights are not enough", {R(900), R(900)}, Fluency::Learning},
  };
  for (const Case& c : cases) EXPECT_EQ(history::JudgeFluency(c.answers, 3000), c.expected) << c.what;
}

}  // namespace
