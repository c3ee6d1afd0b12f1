#include "report/report_data.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <set>

#include "core/mode.h"
#include "history/answer_history.h"
#include "history/sqlite_library.h"

namespace report {
namespace {

using history::SqliteLibrary;

// The loaded library; only called once the opening below has made sure that it is loaded.
const SqliteLibrary& Sql() { return *SqliteLibrary::Get(); }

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

// Days since 1970-01-01 of a proleptic Gregorian date; linear in `d`, so a day past the month's end
// moves on into the next month as timegm does.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// "2026-03-14T10:15:00.250Z" exactly (the form the history writes) to milliseconds since the epoch.
bool ParseIsoMs(const char* text, size_t size, int64_t& out) {
  if (size != 24) return false;
  auto digits = [&](size_t at, size_t count, int64_t& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    return true;
  };
  int64_t y, mo, d, h, mi, s, ms;
  if (!digits(0, 4, y) || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' || !digits(8, 2, d) ||
      text[10] != 'T' || !digits(11, 2, h) || text[13] != ':' || !digits(14, 2, mi) || text[16] != ':' ||
      !digits(17, 2, s) || text[19] != '.' || !digits(20, 3, ms) || text[23] != 'Z')
    return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
  out = (((DaysFromCivil(y, mo, d) * 24 + h) * 60 + mi) * 60 + s) * 1000 + ms;
  return true;
}

// The first second whose local date is `date` or later. Local dates only grow with time, so a search
// around the local midnight mktime gives finds it exactly, also where midnight is skipped or repeated.
int64_t DayStart(const std::string& date) {
  std::tm local{};
  local.tm_year = std::atoi(date.c_str()) - 1900;
  local.tm_mon = std::atoi(date.c_str() + 5) - 1;
  local.tm_mday = std::atoi(date.c_str() + 8);
  local.tm_isdst = -1;
  const int64_t guess = static_cast<int64_t>(std::mktime(&local));
  int64_t low = guess - 2 * 86400, high = guess + 2 * 86400;  // LocalDate(low) < date <= LocalDate(high)
  while (high - low > 1) {
    const int64_t mid = low + (high - low) / 2;
    (LocalDate(static_cast<std::time_t>(mid)) >= date ? high : low) = mid;
  }
  return high;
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
  int64_t ms = 0;
  if (!ParseIsoMs(text.data(), text.size(), ms)) return false;
  at = std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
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
  if (!SqliteLibrary::Get(&error)) return false;
  sqlite3* db = nullptr;
  int rc = Sql().sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  auto fail = [&](const char* what) {
    error = databasePath + ": " + what + ": " + (db ? Sql().sqlite3_errmsg(db) : Sql().sqlite3_errstr(rc));
    Sql().sqlite3_close_v2(db);
    return false;
  };
  if (rc != SQLITE_OK) return fail("cannot open");
  Sql().sqlite3_busy_timeout(db, 2000);

  sqlite3_stmt* reset = nullptr;
  rc = Sql().sqlite3_prepare_v2(db, "SELECT COALESCE(MAX(after_answer), 0) FROM resets WHERE profile = ?1", -1, &reset,
                                nullptr);
  if (rc == SQLITE_OK) {
    Sql().sqlite3_bind_text(reset, 1, profile.c_str(), -1, SQLITE_TRANSIENT);
    if (Sql().sqlite3_step(reset) == SQLITE_ROW) lastResetId = Sql().sqlite3_column_int64(reset, 0);
  }
  Sql().sqlite3_finalize(reset);  // a version 1 file has no resets: none happened

  sqlite3_stmt* q = nullptr;
  rc = Sql().sqlite3_prepare_v2(db,
                                "SELECT id, profile, mode, a, b, given, correct, kind, form, ms, at FROM answers "
                                "WHERE profile = ?1 AND mode = ?2 ORDER BY id",
                                -1, &q, nullptr);
  if (rc != SQLITE_OK) return fail("no answer history");
  Sql().sqlite3_bind_text(q, 1, profile.c_str(), -1, SQLITE_TRANSIENT);
  Sql().sqlite3_bind_int(q, 2, mode);
  auto text = [&](int column) {
    const unsigned char* t = Sql().sqlite3_column_text(q, column);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  };
  while ((rc = Sql().sqlite3_step(q)) == SQLITE_ROW) {
    AnswerRow r;
    r.id = Sql().sqlite3_column_int64(q, 0);
    r.profile = text(1);
    r.mode = Sql().sqlite3_column_int(q, 2);
    r.a = Sql().sqlite3_column_int(q, 3);
    r.b = Sql().sqlite3_column_int(q, 4);
    if (Sql().sqlite3_column_type(q, 5) != SQLITE_NULL) r.given = Sql().sqlite3_column_int(q, 5);
    r.correct = Sql().sqlite3_column_int(q, 6) != 0;
    r.kind = text(7);
    r.form = text(8);
    r.ms = Sql().sqlite3_column_int64(q, 9);
    r.at = text(10);
    rows.push_back(std::move(r));
  }
  Sql().sqlite3_finalize(q);
  if (rc != SQLITE_DONE) return fail("cannot read");
  Sql().sqlite3_close_v2(db);
  return true;
}

namespace {

using Fact = HistoryReader::Fact;

history::PastAnswer PastOf(const Fact& f, const std::vector<std::string>& oddAts) {
  history::PastAnswer p;
  if (f.hasGiven) p.given = f.given;
  p.correct = f.correct;
  p.ms = f.ms;
  p.at = f.atValid ? std::string(f.at, sizeof f.at) : oddAts[f.oddAt];
  return p;
}

// The newest three of a run of answers, kept as the run goes by in id order.
struct Newest {
  std::array<const Fact*, history::kFluencyAnswers> last{};
  int count = 0;  // answers seen
  void Add(const Fact* f) { last[static_cast<size_t>(count++ % history::kFluencyAnswers)] = f; }
  std::vector<history::PastAnswer> NewestFirst(size_t limit, const std::vector<std::string>& oddAts) const {
    std::vector<history::PastAnswer> out;
    const int n = std::min({count, history::kFluencyAnswers, static_cast<int>(limit)});
    for (int i = 0; i < n; ++i)
      out.push_back(PastOf(*last[static_cast<size_t>((count - 1 - i) % history::kFluencyAnswers)], oddAts));
    return out;
  }
};

struct PerQuestion {
  bool seen = false;
  Newest sinceReset;        // every answer after the last reset
  Newest sinceResetBefore;  // those of them dated before this week
  int wrong = 0;            // in the window
  std::vector<int64_t> times;
};

// Per-question figures, in a flat table for every question of the two grids (a up to 144, b up to
// 12) and a map for any other pair a history may hold.
class Questions {
 public:
  static constexpr int kMaxA = 144, kMaxB = 12;
  PerQuestion& At(int32_t a, int32_t b) {
    PerQuestion& q = Inside(a, b) ? m_flat[Index(a, b)] : m_other[{a, b}];
    q.seen = true;
    return q;
  }
  const PerQuestion* Find(int32_t a, int32_t b) const {
    if (Inside(a, b)) return m_flat[Index(a, b)].seen ? &m_flat[Index(a, b)] : nullptr;
    auto it = m_other.find({a, b});
    return it == m_other.end() ? nullptr : &it->second;
  }
  template <typename F>
  void ForEach(F f) {
    for (int32_t a = 0; a <= kMaxA; ++a)
      for (int32_t b = 0; b <= kMaxB; ++b)
        if (m_flat[Index(a, b)].seen) f(a, b, m_flat[Index(a, b)]);
    for (auto& [key, q] : m_other) f(key.first, key.second, q);
  }

 private:
  static bool Inside(int32_t a, int32_t b) { return a >= 0 && a <= kMaxA && b >= 0 && b <= kMaxB; }
  static size_t Index(int32_t a, int32_t b) { return static_cast<size_t>(a * (kMaxB + 1) + b); }
  std::vector<PerQuestion> m_flat = std::vector<PerQuestion>((kMaxA + 1) * (kMaxB + 1));
  std::map<std::pair<int32_t, int32_t>, PerQuestion> m_other;
};

ReportData ComputeFacts(const std::string& profile, int32_t mode, int days, const std::vector<Fact>& rows,
                        const std::vector<std::string>& oddAts, int64_t lastResetId,
                        std::chrono::system_clock::time_point now, int64_t fluentMs) {
  ReportData d;
  d.profile = profile;
  d.mode = mode;
  d.days = days;
  // Each shown day's first millisecond and the next day's after the last: a row's day is found by its
  // time alone, with no local date worked out per row.
  std::vector<int64_t> starts;
  for (int back = days - 1; back >= 0; --back) {
    d.perDay.push_back({DaysBefore(now, back), 0, 0});
    starts.push_back(DayStart(d.perDay.back().date) * 1000);
  }
  starts.push_back(DayStart(DaysBefore(now, -1)) * 1000);
  const int64_t windowStart = starts.front(), pastToday = starts.back();
  const int64_t weekStart = DayStart(DaysBefore(now, 6)) * 1000;

  constexpr int N = ReportData::kGridSize;
  Questions questions;
  std::array<std::vector<int64_t>, 13> tableTimes;
  std::vector<bool> weekDays(static_cast<size_t>(days), false);
  std::set<std::string> laterDates;  // days after today (a clock set back since): counted, not shown
  TestResult test;
  int64_t lastTestAt = 0;
  auto closeTest = [&] {
    if (test.answers == 0) return;
    StarsOf(test);
    d.tests.push_back(test);
    test = {};
  };

  for (const Fact& r : rows) {
    // A time that does not parse reads as before every day: out of the window, before this week.
    const bool beforeWeek = !r.atValid || r.atMs < weekStart;
    if (r.id > lastResetId) {
      PerQuestion& q = questions.At(r.a, r.b);
      q.sinceReset.Add(&r);
      if (beforeWeek) q.sinceResetBefore.Add(&r);
    }
    if (!r.atValid || r.atMs < windowStart) continue;
    ++d.windowAnswers;
    std::string laterDate;
    int slot = -1;
    if (r.atMs < pastToday) {
      slot = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), r.atMs) - starts.begin()) - 1;
      (r.correct ? d.perDay[static_cast<size_t>(slot)].right : d.perDay[static_cast<size_t>(slot)].wrong)++;
    } else {
      laterDate = LocalDate(static_cast<std::time_t>(r.atMs / 1000));
    }
    if (!beforeWeek) {
      ++d.weekAnswers;
      if (slot >= 0) weekDays[static_cast<size_t>(slot)] = true;
      else laterDates.insert(laterDate);
    }
    const int32_t table = TableOf(mode, r.a, r.b);
    if (table >= 1 && table <= 12) {
      TableFigures& t = d.tables[static_cast<size_t>(table)];
      ++t.answers;
      if (r.correct) ++t.right;
      tableTimes[static_cast<size_t>(table)].push_back(r.ms);
    }
    PerQuestion& pq = questions.At(r.a, r.b);
    if (!r.correct) ++pq.wrong;
    pq.times.push_back(r.ms);

    // Test answers in a row, none more than ten minutes after the one before, make one test.
    if (!r.test) {
      closeTest();
      continue;
    }
    if (test.answers > 0 && r.atMs - lastTestAt > 10 * 60 * 1000) closeTest();
    ++test.answers;
    if (r.correct) ++test.right;
    test.date = slot >= 0 ? d.perDay[static_cast<size_t>(slot)].date : laterDate;
    lastTestAt = r.atMs;
  }
  closeTest();
  if (d.tests.size() > static_cast<size_t>(ReportData::kShownTests))
    d.tests.erase(d.tests.begin(), d.tests.end() - ReportData::kShownTests);
  d.weekDays = static_cast<int>(std::count(weekDays.begin(), weekDays.end(), true) + laterDates.size());
  for (int t = 1; t <= 12; ++t)
    d.tables[static_cast<size_t>(t)].medianMs = Median(std::move(tableTimes[static_cast<size_t>(t)]));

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
      const PerQuestion* q = questions.Find(a, b);
      if (!q) continue;
      d.grid[cell] = history::JudgeFluency(q->sinceReset.NewestFirst(history::kFluencyAnswers, oddAts), fluentMs);
      if (d.grid[cell] == history::Fluency::Fluent) ++d.fluentNow;
      if (history::JudgeFluency(q->sinceResetBefore.NewestFirst(history::kFluencyAnswers, oddAts), fluentMs) ==
          history::Fluency::Fluent)
        ++d.fluentWeekAgo;
    }
  }

  // The hardest: most wrong answers in the window, then the slowest median; only questions answered
  // wrong or slowly count.
  struct Candidate {
    int32_t a, b;
    int wrong;
    int64_t median;
    const PerQuestion* q;
  };
  std::vector<Candidate> candidates;
  questions.ForEach([&](int32_t a, int32_t b, PerQuestion& pq) {
    if (pq.times.empty()) return;
    const int64_t median = Median(std::move(pq.times));
    if (pq.wrong == 0 && median <= fluentMs) return;
    candidates.push_back({a, b, pq.wrong, median, &pq});
  });
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
    if (x.wrong != y.wrong) return x.wrong > y.wrong;
    if (x.median != y.median) return x.median > y.median;
    return std::pair(x.a, x.b) < std::pair(y.a, y.b);
  });
  for (const Candidate& c : candidates) {
    if (d.hardest.size() >= static_cast<size_t>(ReportData::kHardest)) break;
    d.hardest.push_back({c.a, c.b, c.wrong, c.median,
                         c.q->sinceReset.NewestFirst(static_cast<size_t>(ReportData::kShownAnswers), oddAts)});
  }
  return d;
}

// Fills `f` from stored values; an `at` that does not parse goes to `oddAts`.
void SetTime(Fact& f, const char* at, size_t size, std::vector<std::string>& oddAts) {
  f.atValid = ParseIsoMs(at, size, f.atMs);
  if (f.atValid) {
    std::memcpy(f.at, at, sizeof f.at);
  } else {
    f.oddAt = static_cast<uint32_t>(oddAts.size());
    oddAts.emplace_back(at, size);
  }
}

}  // namespace

ReportData Compute(const std::string& profile, int32_t mode, int days, const std::vector<AnswerRow>& rows,
                   int64_t lastResetId, std::chrono::system_clock::time_point now, int64_t fluentMs) {
  std::vector<Fact> facts(rows.size());
  std::vector<std::string> oddAts;
  for (size_t i = 0; i < rows.size(); ++i) {
    const AnswerRow& r = rows[i];
    Fact& f = facts[i];
    f.id = r.id;
    f.a = r.a;
    f.b = r.b;
    f.hasGiven = r.given.has_value();
    f.given = r.given.value_or(0);
    f.correct = r.correct;
    f.test = r.kind == "test";
    f.ms = r.ms;
    SetTime(f, r.at.data(), r.at.size(), oddAts);
  }
  return ComputeFacts(profile, mode, days, facts, oddAts, lastResetId, now, fluentMs);
}

HistoryReader::HistoryReader(std::string databasePath) : m_path(std::move(databasePath)) {}

HistoryReader::~HistoryReader() { Close(); }

void HistoryReader::Close() {
  if (!m_db) return;  // nothing is prepared without a connection (nor loaded, maybe)
  for (sqlite3_stmt** s : {&m_facts, &m_reset, &m_newest}) {
    Sql().sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (m_db) Sql().sqlite3_close_v2(m_db);
  m_db = nullptr;
}

bool HistoryReader::Fail(const char* what, std::string& error) {
  error = m_path + ": " + what + ": " + (m_db ? Sql().sqlite3_errmsg(m_db) : "out of memory");
  Close();
  return false;
}

bool HistoryReader::Open(std::string& error) {
  struct stat st {};
  if (stat(m_path.c_str(), &st) != 0) {
    Close();  // no history (any more): nothing to read
    return true;
  }
  if (!S_ISREG(st.st_mode)) {
    Close();
    error = m_path + " is not a regular file";
    return false;
  }
  if (!SqliteLibrary::Get(&error)) return false;
  // A file moved aside and started anew is another file: the connection follows the path.
  if (m_db && (static_cast<uint64_t>(st.st_dev) != m_device || static_cast<uint64_t>(st.st_ino) != m_inode)) Close();
  if (m_db) return true;
  m_device = static_cast<uint64_t>(st.st_dev);
  m_inode = static_cast<uint64_t>(st.st_ino);
  // One thread at a time uses the reader: no lock around each call of a column.
  const int rc = Sql().sqlite3_open_v2(m_path.c_str(), &m_db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = m_path + ": cannot open: " + (m_db ? Sql().sqlite3_errmsg(m_db) : Sql().sqlite3_errstr(rc));
    Close();
    return false;
  }
  Sql().sqlite3_busy_timeout(m_db, 2000);
  // Pages mapped rather than copied in by read(), and a cache that holds a large history's pages
  // from one report to the next.
  Sql().sqlite3_exec(m_db, "PRAGMA mmap_size=268435456; PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
  // The rows in id order straight from the table (its own order), not through the per-question index,
  // which would fetch every row from the table again and sort them.
  if (Sql().sqlite3_prepare_v3(m_db,
                               "SELECT id, a, b, given, correct, kind = 'test', ms, at FROM answers NOT INDEXED "
                               "WHERE profile = ?1 AND mode = ?2 ORDER BY id",
                               -1, SQLITE_PREPARE_PERSISTENT, &m_facts, nullptr) != SQLITE_OK ||
      Sql().sqlite3_prepare_v3(m_db, "SELECT MAX(id) FROM answers", -1, SQLITE_PREPARE_PERSISTENT, &m_newest, nullptr) !=
          SQLITE_OK)
    return Fail("no answer history", error);
  // A version 1 file has no resets: none happened.
  if (Sql().sqlite3_prepare_v3(m_db, "SELECT COALESCE(MAX(after_answer), 0) FROM resets WHERE profile = ?1", -1,
                               SQLITE_PREPARE_PERSISTENT, &m_reset, nullptr) != SQLITE_OK)
    m_reset = nullptr;
  return true;
}

bool HistoryReader::LastReset(const std::string& profile, int64_t& lastResetId, std::string& error) {
  lastResetId = 0;
  if (!m_reset) return true;
  Sql().sqlite3_bind_text(m_reset, 1, profile.data(), static_cast<int>(profile.size()), SQLITE_STATIC);
  int rc = Sql().sqlite3_step(m_reset);
  if (rc == SQLITE_ROW) {
    lastResetId = Sql().sqlite3_column_int64(m_reset, 0);
    rc = SQLITE_DONE;
  }
  Sql().sqlite3_reset(m_reset);
  Sql().sqlite3_clear_bindings(m_reset);
  return rc == SQLITE_DONE || Fail("cannot read", error);
}

bool HistoryReader::Version(const std::string& profile, int64_t& lastAnswerId, int64_t& lastResetId, std::string& error) {
  lastAnswerId = lastResetId = 0;
  if (!Open(error)) return false;
  if (!m_db) return true;
  int rc = Sql().sqlite3_step(m_newest);
  if (rc == SQLITE_ROW) {
    lastAnswerId = Sql().sqlite3_column_int64(m_newest, 0);
    rc = SQLITE_DONE;
  }
  Sql().sqlite3_reset(m_newest);
  if (rc != SQLITE_DONE) return Fail("cannot read", error);
  return LastReset(profile, lastResetId, error);
}

bool HistoryReader::Read(const std::string& profile, int32_t mode, int days, std::chrono::system_clock::time_point now,
                         int64_t fluentMs, ReportData& out, std::string& error) {
  m_rows.clear();
  m_oddAts.clear();
  int64_t lastResetId = 0;
  if (!Open(error)) return false;
  if (m_db) {
    // One read transaction for both, so the reset and the rows agree.
    if (Sql().sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail("cannot read", error);
    bool read = LastReset(profile, lastResetId, error);
    if (read) {
      sqlite3_stmt* q = m_facts;
      Sql().sqlite3_bind_text(q, 1, profile.data(), static_cast<int>(profile.size()), SQLITE_STATIC);
      Sql().sqlite3_bind_int(q, 2, mode);
      int rc;
      while ((rc = Sql().sqlite3_step(q)) == SQLITE_ROW) {
        Fact& f = m_rows.emplace_back();
        f.id = Sql().sqlite3_column_int64(q, 0);
        f.a = Sql().sqlite3_column_int(q, 1);
        f.b = Sql().sqlite3_column_int(q, 2);
        f.hasGiven = Sql().sqlite3_column_type(q, 3) != SQLITE_NULL;
        f.given = Sql().sqlite3_column_int(q, 3);
        f.correct = Sql().sqlite3_column_int(q, 4) != 0;
        f.test = Sql().sqlite3_column_int(q, 5) != 0;
        f.ms = Sql().sqlite3_column_int64(q, 6);
        const auto* at = reinterpret_cast<const char*>(Sql().sqlite3_column_text(q, 7));
        SetTime(f, at ? at : "", at ? static_cast<size_t>(Sql().sqlite3_column_bytes(q, 7)) : 0, m_oddAts);
      }
      Sql().sqlite3_reset(q);
      Sql().sqlite3_clear_bindings(q);
      read = rc == SQLITE_DONE || Fail("cannot read", error);
    }
    if (!read) return false;  // the failure closed the connection, and with it the transaction
    Sql().sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
  }
  out = ComputeFacts(profile, mode, days, m_rows, m_oddAts, lastResetId, now, fluentMs);
  return true;
}

std::string AnswersCsv(const std::vector<AnswerRow>& rows, int days, std::chrono::system_clock::time_point now) {
  const std::string windowStart = DaysBefore(now, days - 1);
  std::string out = "id,profile,mode,a,b,given,correct,kind,form,ms,at\r\n";
  for (const AnswerRow& r : rows) {
    if (RowDate(r) < windowStart) continue;
    out += std::to_string(r.id) + ',' + CsvCell(r.profile) + ',' + std::to_string(r.mode) + ',' + std::to_string(r.a) +
           ',' + std::to_string(r.b) + ',' + (r.given ? std::to_string(*r.given) : "") + ',' + (r.correct ? "1" : "0") +
           ',' + CsvCell(r.kind) + ',' + CsvCell(r.form) + ',' + std::to_string(r.ms) + ',' + CsvCell(r.at) + "\r\n";
  }
  return out;
}

}  // namespace report
