#include "report/report_data.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>

#include "core/mode.h"

namespace report {
namespace {

std::string LocalDate(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

std::string LocalDate(std::chrono::system_clock::time_point at) {
  return LocalDate(std::chrono::system_clock::to_time_t(at));
}

// The local date `back` days before the day of `now`; noon keeps daylight-saving shifts off the edge.
std::string DaysBefore(std::chrono::system_clock::time_point now, int back) {
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = 12;
  local.tm_min = local.tm_sec = 0;
  local.tm_mday -= back;
  local.tm_isdst = -1;
  return LocalDate(std::mktime(&local));
}

std::string RowDate(const AnswerRow& row) {
  std::chrono::system_clock::time_point at;
  if (!ParseIsoUtc(row.at, at)) return {};
  return LocalDate(at);
}

int64_t Median(std::vector<int64_t> values) {
  if (values.empty()) return 0;
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
  int64_t upper = values[mid];
  if (values.size() % 2) return upper;
  const int64_t lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
  return (lower + upper) / 2;
}

history::PastAnswer Past(const AnswerRow& row) { return {row.given, row.correct, row.ms, row.at}; }

void StarsOf(TestResult& t) {
  // The test summary's count: a star per fifth of the answers right, a half for the rest, never five
  // full stars with a wrong answer.
  const int g = t.answers / 5;
  if (g == 0) return;
  const float s = static_cast<float>(t.right) / static_cast<float>(g);
  t.fullStars = static_cast<float>(static_cast<int>(s));
  const float f = s - t.fullStars;
  t.halfStars = f >= 0.5f ? 1.0f : f;
  if (t.right < t.answers && t.fullStars == 5) {
    t.fullStars = 4;
    t.halfStars = 1;
  }
}

std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

bool ParseIsoUtc(const std::string& text, std::chrono::system_clock::time_point& at) {
  std::tm t{};
  int ms = 0;
  char z = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                  &t.tm_min, &t.tm_sec, &ms, &z) != 8 ||
      z != 'Z')
    return false;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  const std::time_t seconds = timegm(&t);
  at = std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(ms);
  return true;
}

bool CellQuestion(int32_t mode, int32_t row, int32_t column, int32_t& a, int32_t& b) {
  if (mode == static_cast<int32_t>(Mode::MULTIPLICATION)) {
    a = row;
    b = column;
    return true;
  }
  if (row == 0) return false;
  a = row * column;
  b = row;
  return true;
}

int32_t TableOf(int32_t mode, int32_t a, int32_t b) {
  return mode == static_cast<int32_t>(Mode::MULTIPLICATION) ? a : b;
}

bool ReadAnswers(const std::string& databasePath, const std::string& profile, int32_t mode,
                 std::vector<AnswerRow>& rows, int64_t& lastResetId, std::string& error) {
  rows.clear();
  lastResetId = 0;
  struct stat st {};
  if (stat(databasePath.c_str(), &st) != 0) return true;  // no history yet
  if (!S_ISREG(st.st_mode)) {
    error = databasePath + " is not a regular file";
    return false;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  auto fail = [&](const char* what) {
    error = databasePath + ": " + what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return false;
  };
  if (rc != SQLITE_OK) return fail("cannot open");
  sqlite3_busy_timeout(db, 2000);

  sqlite3_stmt* reset = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT COALESCE(MAX(after_answer), 0) FROM resets WHERE profile = ?1", -1, &reset,
                          nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(reset, 1, profile.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(reset) == SQLITE_ROW) lastResetId = sqlite3_column_int64(reset, 0);
  }
  sqlite3_finalize(reset);  // a version 1 file has no resets: none happened

  sqlite3_stmt* q = nullptr;
  rc = sqlite3_prepare_v2(db,
                          "SELECT id, profile, mode, a, b, given, correct, kind, form, ms, at FROM answers "
                          "WHERE profile = ?1 AND mode = ?2 ORDER BY id",
                          -1, &q, nullptr);
  if (rc != SQLITE_OK) return fail("no answer history");
  sqlite3_bind_text(q, 1, profile.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(q, 2, mode);
  auto text = [&](int column) {
    const unsigned char* t = sqlite3_column_text(q, column);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  };
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    AnswerRow r;
    r.id = sqlite3_column_int64(q, 0);
    r.profile = text(1);
    r.mode = sqlite3_column_int(q, 2);
    r.a = sqlite3_column_int(q, 3);
    r.b = sqlite3_column_int(q, 4);
    if (sqlite3_column_type(q, 5) != SQLITE_NULL) r.given = sqlite3_column_int(q, 5);
    r.correct = sqlite3_column_int(q, 6) != 0;
    r.kind = text(7);
    r.form = text(8);
    r.ms = sqlite3_column_int64(q, 9);
    r.at = text(10);
    rows.push_back(std::move(r));
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) return fail("cannot read");
  sqlite3_close_v2(db);
  return true;
}

ReportData Compute(const std::string& profile, int32_t mode, int days, const std::vector<AnswerRow>& rows,
                   int64_t lastResetId, std::chrono::system_clock::time_point now, int64_t fluentMs) {
  ReportData d;
  d.profile = profile;
  d.mode = mode;
  d.days = days;
  std::map<std::string, size_t> dayIndex;
  for (int back = days - 1; back >= 0; --back) {
    d.perDay.push_back({DaysBefore(now, back), 0, 0});
    dayIndex[d.perDay.back().date] = d.perDay.size() - 1;
  }
  const std::string windowStart = d.perDay.front().date;
  const std::string weekStart = DaysBefore(now, 6);

  // Per question: every answer since the reset (newest last), and the window's wrong answers and times.
  constexpr int N = ReportData::kGridSize;
  struct PerQuestion {
    std::vector<const AnswerRow*> sinceReset;
    int wrong = 0;
    std::vector<int64_t> times;
  };
  std::map<std::pair<int32_t, int32_t>, PerQuestion> questions;
  std::array<std::vector<int64_t>, 13> tableTimes;
  std::set<std::string> weekDates;
  TestResult test;
  std::chrono::system_clock::time_point lastTestAt{};
  auto closeTest = [&] {
    if (test.answers == 0) return;
    StarsOf(test);
    d.tests.push_back(test);
    test = {};
  };

  for (const AnswerRow& r : rows) {
    if (r.id > lastResetId) questions[{r.a, r.b}].sinceReset.push_back(&r);
    const std::string date = RowDate(r);
    if (date < windowStart) continue;
    ++d.windowAnswers;
    if (auto it = dayIndex.find(date); it != dayIndex.end()) (r.correct ? d.perDay[it->second].right : d.perDay[it->second].wrong)++;
    if (date >= weekStart) {
      ++d.weekAnswers;
      weekDates.insert(date);
    }
    const int32_t table = TableOf(mode, r.a, r.b);
    if (table >= 1 && table <= 12) {
      TableFigures& t = d.tables[static_cast<size_t>(table)];
      ++t.answers;
      if (r.correct) ++t.right;
      tableTimes[static_cast<size_t>(table)].push_back(r.ms);
    }
    PerQuestion& pq = questions[{r.a, r.b}];
    if (!r.correct) ++pq.wrong;
    pq.times.push_back(r.ms);

    // Test answers in a row, none more than ten minutes after the one before, make one test.
    std::chrono::system_clock::time_point at;
    ParseIsoUtc(r.at, at);
    if (r.kind != "test") {
      closeTest();
      continue;
    }
    if (test.answers > 0 && at - lastTestAt > std::chrono::minutes(10)) closeTest();
    ++test.answers;
    if (r.correct) ++test.right;
    test.date = date;
    lastTestAt = at;
  }
  closeTest();
  if (d.tests.size() > static_cast<size_t>(ReportData::kShownTests))
    d.tests.erase(d.tests.begin(), d.tests.end() - ReportData::kShownTests);
  d.weekDays = static_cast<int>(weekDates.size());
  for (int t = 1; t <= 12; ++t) d.tables[static_cast<size_t>(t)].medianMs = Median(tableTimes[static_cast<size_t>(t)]);

  // Fluency now and as it stood before this week began.
  d.grid.assign(N * N, history::Fluency::NotAsked);
  d.gridHasQuestion.assign(N * N, false);
  for (int row = 0; row < N; ++row) {
    for (int column = 0; column < N; ++column) {
      int32_t a = 0, b = 0;
      if (!CellQuestion(mode, row, column, a, b)) continue;
      const size_t cell = static_cast<size_t>(row * N + column);
      d.gridHasQuestion[cell] = true;
      ++d.questions;
      auto it = questions.find({a, b});
      if (it == questions.end()) continue;
      const auto& all = it->second.sinceReset;
      std::vector<history::PastAnswer> latest, before;
      for (auto r = all.rbegin(); r != all.rend(); ++r) {
        if (latest.size() < history::kFluencyAnswers) latest.push_back(Past(**r));
        if (before.size() < history::kFluencyAnswers && RowDate(**r) < weekStart) before.push_back(Past(**r));
      }
      d.grid[cell] = history::JudgeFluency(latest, fluentMs);
      if (d.grid[cell] == history::Fluency::Fluent) ++d.fluentNow;
      if (history::JudgeFluency(before, fluentMs) == history::Fluency::Fluent) ++d.fluentWeekAgo;
    }
  }

  // The hardest: most wrong answers in the window, then the slowest median; only questions answered
  // wrong or slowly count.
  struct Candidate {
    int32_t a, b;
    int wrong;
    int64_t median;
  };
  std::vector<Candidate> candidates;
  for (auto& [key, pq] : questions) {
    if (pq.times.empty()) continue;
    const int64_t median = Median(pq.times);
    if (pq.wrong == 0 && median <= fluentMs) continue;
    candidates.push_back({key.first, key.second, pq.wrong, median});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
    if (x.wrong != y.wrong) return x.wrong > y.wrong;
    if (x.median != y.median) return x.median > y.median;
    return std::pair(x.a, x.b) < std::pair(y.a, y.b);
  });
  for (const Candidate& c : candidates) {
    if (d.hardest.size() >= static_cast<size_t>(ReportData::kHardest)) break;
    HardQuestion h{c.a, c.b, c.wrong, c.median, {}};
    const auto& all = questions[{c.a, c.b}].sinceReset;
    for (auto r = all.rbegin(); r != all.rend() && h.last.size() < static_cast<size_t>(ReportData::kShownAnswers); ++r)
      h.last.push_back(Past(**r));
    d.hardest.push_back(std::move(h));
  }
  return d;
}

std::string AnswersCsv(const std::vector<AnswerRow>& rows, int days, std::chrono::system_clock::time_point now) {
  const std::string windowStart = DaysBefore(now, days - 1);
  std::string out = "id,profile,mode,a,b,given,correct,kind,form,ms,at\r\n";
  for (const AnswerRow& r : rows) {
    if (RowDate(r) < windowStart) continue;
    out += std::to_string(r.id) + ',' + CsvCell(r.profile) + ',' + std::to_string(r.mode) + ',' +
           std::to_string(r.a) + ',' + std::to_string(r.b) + ',' + (r.given ? std::to_string(*r.given) : "") + ',' +
           (r.correct ? "1" : "0") + ',' + CsvCell(r.kind) + ',' + CsvCell(r.form) + ',' + std::to_string(r.ms) +
           ',' + CsvCell(r.at) + "\r\n";
  }
  return out;
}

}  // namespace report
