// The figures of the parents' report for one profile and mode, read from the answer history
// (history.sqlite3) through a read-only connection of its own, so that the command line can read the
// file while the app writes it and neither takes a lock the other waits on. Days are local calendar
// days; "this week" is the last 7 of them, today included. HistoryReader keeps its connection (and the
// pages it mapped) between reports and reads only the columns the figures need, without a string per
// row; ReadAnswers gives whole rows for the CSV.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/fluency.h"

struct sqlite3;
struct sqlite3_stmt;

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
  std::vector<DayCount> perDay;           // `days` entries, oldest first
  std::array<TableFigures, 13> tables{};  // by table number; [0] unused
  std::vector<history::Fluency> grid;     // kGridSize * kGridSize, row-major; NotAsked where no question
  std::vector<bool> gridHasQuestion;      // false for division by zero
  int questions = 0;                      // cells that hold a question
  int fluentNow = 0;
  int fluentWeekAgo = 0;
  int weekAnswers = 0;
  int weekDays = 0;                   // days of the last 7 with an answer
  int windowAnswers = 0;              // answers in the last `days` days
  std::vector<HardQuestion> hardest;  // up to kHardest
  std::vector<TestResult> tests;      // oldest first, the last kShownTests of the window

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

// A read-only connection to one history file, opened on first use and kept for the next report (it is
// opened again when the file was replaced). Not thread-safe: one thread at a time uses it.
class HistoryReader {
 public:
  explicit HistoryReader(std::string databasePath);
  ~HistoryReader();
  HistoryReader(const HistoryReader&) = delete;
  HistoryReader& operator=(const HistoryReader&) = delete;
  const std::string& path() const { return m_path; }

  // The figures of `profile` in `mode` at `now` (as Compute gives them from the same rows). A missing
  // file reads as an empty history; false with `error` when the file cannot be read as a history.
  bool Read(const std::string& profile, int32_t mode, int days, std::chrono::system_clock::time_point now,
            int64_t fluentMs, ReportData& out, std::string& error);
  // What tells a changed history cheaply: the newest answer's id (of any profile) and the last reset
  // of `profile`; both 0 for a missing file.
  bool Version(const std::string& profile, int64_t& lastAnswerId, int64_t& lastResetId, std::string& error);

  // One answer as the figures need it.
  struct Fact {
    int64_t id = 0;
    int64_t atMs = 0;  // milliseconds since the epoch; valid when `at` is set
    int64_t ms = 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t given = 0;
    bool hasGiven = false;
    bool correct = false;
    bool test = false;
    bool atValid = false;
    char at[24] = {};    // the stored time, when it parsed (always 24 characters then)
    uint32_t oddAt = 0;  // else its index in the facts' list of other texts
  };

 private:
  bool Open(std::string& error);
  void Close();
  bool LastReset(const std::string& profile, int64_t& lastResetId, std::string& error);
  bool Fail(const char* what, std::string& error);

  std::string m_path;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_facts = nullptr;
  sqlite3_stmt* m_reset = nullptr;  // null in a version 1 file, which has no resets
  sqlite3_stmt* m_newest = nullptr;
  uint64_t m_device = 0, m_inode = 0;  // of the file opened
  std::vector<Fact> m_rows;            // kept between reads, so its room is reused
  std::vector<std::string> m_oddAts;
};

// Parses the history's "2026-03-14T10:15:00.250Z"; false when malformed.
bool ParseIsoUtc(const std::string& text, std::chrono::system_clock::time_point& at);

}  // namespace report
