// The figures of the parents' report for one profile and mode, read from the answer history
// (history.sqlite3) through a read-only connection of its own, so that the command line can read the
// file while the app writes it and neither takes a lock the other waits on. Days are local calendar
// days; "this week" is the last 7 of them, today included.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/fluency.h"

namespace report {

// One row of the answers table, as stored.
struct AnswerRow {
  int64_t id = 0;
  std::string profile;
  int32_t mode = 1;
  int32_t a = 0;
  int32_t b = 0;
  std::optional<int32_t> given;
  bool correct = false;
  std::string kind;  // "lesson" or "test"
  std::string form;  // "offered" or "typed"
  int64_t ms = 0;
  std::string at;  // ISO 8601 UTC
};

struct DayCount {
  std::string date;  // "2026-03-14", local
  int right = 0;
  int wrong = 0;
};

struct TableFigures {
  int answers = 0;
  int right = 0;
  int64_t medianMs = 0;  // 0 when no answers
};

struct HardQuestion {
  int32_t a = 0;
  int32_t b = 0;
  int wrong = 0;
  int64_t medianMs = 0;
  std::vector<history::PastAnswer> last;  // newest first, up to kShownAnswers
};

struct TestResult {
  std::string date;  // local day of its last answer
  int right = 0;
  int answers = 0;
  float fullStars = 0;  // as the test summary counts them
  float halfStars = 0;
};

struct ReportData {
  static constexpr int kGridSize = 13;  // questions 0 to 12 by 0 to 12, as the table screen's grid
  static constexpr int kHardest = 5;
  static constexpr int kShownAnswers = 3;
  static constexpr int kShownTests = 10;

  std::string profile;
  int32_t mode = 1;
  int days = 14;
  std::vector<DayCount> perDay;               // `days` entries, oldest first
  std::array<TableFigures, 13> tables{};      // by table number; [0] unused
  std::vector<history::Fluency> grid;          // kGridSize * kGridSize, row-major; NotAsked where no question
  std::vector<bool> gridHasQuestion;           // false for division by zero
  int questions = 0;                           // cells that hold a question
  int fluentNow = 0;
  int fluentWeekAgo = 0;
  int weekAnswers = 0;
  int weekDays = 0;                            // days of the last 7 with an answer
  int windowAnswers = 0;                       // answers in the last `days` days
  std::vector<HardQuestion> hardest;           // up to kHardest
  std::vector<TestResult> tests;               // oldest first, the last kShownTests of the window

  bool Empty() const { return windowAnswers == 0 && fluentNow == 0; }
};

// The question of grid cell (row, column) in `mode`; false for a division by zero.
bool CellQuestion(int32_t mode, int32_t row, int32_t column, int32_t& a, int32_t& b);
// The table a question belongs to (its row in the grid).
int32_t TableOf(int32_t mode, int32_t a, int32_t b);

// Opens `databasePath` read-only. A missing file reads as an empty history. False with `error` set
// when the file is there but cannot be read as a history.
bool ReadAnswers(const std::string& databasePath, const std::string& profile, int32_t mode,
                 std::vector<AnswerRow>& rows, int64_t& lastResetId, std::string& error);

// The figures from the rows of one profile and mode (in id order) at `now`.
ReportData Compute(const std::string& profile, int32_t mode, int days, const std::vector<AnswerRow>& rows,
                   int64_t lastResetId, std::chrono::system_clock::time_point now, int64_t fluentMs);

// The rows of the last `days` days as CSV (a header row, RFC 4180 quoting, CRLF line ends).
std::string AnswersCsv(const std::vector<AnswerRow>& rows, int days, std::chrono::system_clock::time_point now);

// Parses the history's "2026-03-14T10:15:00.250Z"; false when malformed.
bool ParseIsoUtc(const std::string& text, std::chrono::system_clock::time_point& at);

}  // namespace report
