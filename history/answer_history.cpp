/*
 * Answers and reset marks pass through one in-memory queue to a worker thread, which stores each
 * batch in a single SQLite transaction. Before its first batch the worker opens the file, checks
 * it, migrates its schema and prepares the statements; a damaged file is moved aside and a new one
 * started. Readers wait until the queue has drained, then use the same connection under m_dbMutex.
 * The queue and database mutexes are never held together, so callers can queue rows during a slow
 * write. If opening fails, m_db stays null: rows are dropped, but waiting still ends.
 */
#include "history/answer_history.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>

#include "engine/runtime/log.h"
#include "history/sqlite_library.h"
#include "storage/file_io.h"

namespace history {
namespace {

// The loaded library; only called once the opening below has made sure that it is loaded.
const SqliteLibrary& Sql() { return *SqliteLibrary::Get(); }

// Version 1: the answers alone.
constexpr const char* kSchemaV1 =
    "CREATE TABLE IF NOT EXISTS answers("
    " id INTEGER PRIMARY KEY,"
    " profile TEXT NOT NULL,"
    " mode INTEGER NOT NULL,"
    " a INTEGER NOT NULL,"
    " b INTEGER NOT NULL,"
    " given INTEGER,"
    " correct INTEGER NOT NULL CHECK (correct IN (0, 1)),"
    " kind TEXT NOT NULL CHECK (kind IN ('lesson', 'test')),"
    " form TEXT NOT NULL CHECK (form IN ('offered', 'typed')),"
    " ms INTEGER NOT NULL,"
    " at TEXT NOT NULL);";

// Version 2: progress resets, and the index the per-question lookups walk.
constexpr const char* kSchemaV2 =
    "CREATE TABLE IF NOT EXISTS resets("
    " id INTEGER PRIMARY KEY,"
    " profile TEXT NOT NULL,"
    " after_answer INTEGER NOT NULL,"
    " at TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS answers_question ON answers(profile, mode, a, b);"
    "CREATE INDEX IF NOT EXISTS resets_profile ON resets(profile, after_answer);";

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Only these two codes cause a file to be moved aside; a locked
// file or an I/O error leaves it where it is.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The general text for `rc` comes first, and the connection's own message follows in brackets only
// when it says something different. Without a connection the general text stands alone.
std::string Describe(sqlite3* db, int rc) {
  std::string text = Sql().sqlite3_errstr(rc);
  if (db) {
    const char* msg = Sql().sqlite3_errmsg(db);
    if (msg && text != msg) text += std::string(" (") + msg + ")";
  }
  return text;
}

}  // namespace

std::string IsoUtc(std::chrono::system_clock::time_point at) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  long millis = static_cast<long>(ms % 1000);
  // Division truncates towards zero, so a time before 1970 leaves a negative remainder. For -250
  // ms, seconds is 0 and millis -250; borrowing one second gives -1 and 750, which prints as
  // 1969-12-31T23:59:59.750Z.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

// The thread starts in the body, after every member has been constructed, because WorkerLoop uses
// the mutexes and the queue at once.
AnswerHistory::AnswerHistory(std::string path, const char* vfs) : m_path(std::move(path)), m_vfs(vfs ? vfs : "") {
  m_queue.reserve(64);
  try {
    m_worker = std::thread([this] { WorkerLoop(); });
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Answer history not kept: its writer cannot start: ") + e.what());
    // With no worker to finish the opening, this flag has to be set here, or WaitForPendingWrites
    // would block forever.
    m_opened = true;
  }
}

// The worker leaves its loop only when it is stopping and the queue is empty, so joining it also
// waits for the rows still queued. The connection is closed after the join, when the worker can no
// longer use it.
AnswerHistory::~AnswerHistory() {
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_stopping = true;
  }
  m_queueChanged.notify_all();
  if (m_worker.joinable()) m_worker.join();
  std::lock_guard<std::mutex> db(m_dbMutex);
  Close();
}

void AnswerHistory::Record(JudgedAnswer answer) {
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // Without a worker nothing would ever lower m_pending, so the row is dropped before it is
    // counted.
    if (!m_worker.joinable()) return;
    m_queue.push_back(Job{false, std::move(answer)});
    ++m_pending;
  }
  m_queueChanged.notify_one();
}

// The reset takes the same queue as the answers and so keeps its place among them: answers queued
// earlier are inserted before it, later ones after it.
void AnswerHistory::RecordReset(std::string profile, std::chrono::system_clock::time_point at) {
  JudgedAnswer mark;
  mark.profile = std::move(profile);
  mark.at = at;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (!m_worker.joinable()) return;
    m_queue.push_back(Job{true, std::move(mark)});
    ++m_pending;
  }
  m_queueChanged.notify_one();
}

void AnswerHistory::WaitForPendingWrites() {
  std::unique_lock<std::mutex> lock(m_queueMutex);
  // An empty queue is not enough, since a batch being written has already left it; m_pending
  // counts those rows until WriteBatch returns.
  m_idle.wait(lock, [this] { return m_opened && m_pending == 0; });
}

// Waiting comes before taking m_dbMutex. The other way round, the worker could not get the mutex
// to write and the wait would never end.
bool AnswerHistory::ok() {
  WaitForPendingWrites();
  std::lock_guard<std::mutex> db(m_dbMutex);
  return m_db != nullptr;
}

void AnswerHistory::WorkerLoop() {
  {
    std::lock_guard<std::mutex> db(m_dbMutex);
    Open();
  }
  std::vector<Job> batch;
  batch.reserve(64);
  std::unique_lock<std::mutex> lock(m_queueMutex);
  m_opened = true;
  // Rows may have been queued while the database was opening; in that case the waiters are woken
  // after the first batch instead.
  if (m_pending == 0) m_idle.notify_all();
  while (true) {
    m_queueChanged.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    if (m_queue.empty()) return;  // stopping with nothing left
    // The two buffers trade places, so the main thread keeps queuing into reserved room.
    batch.swap(m_queue);
    lock.unlock();
    WriteBatch(batch);
    const size_t written = batch.size();
    batch.clear();
    lock.lock();
    // Only this batch is subtracted, as more rows may have arrived during the write: with 5
    // written and 2 queued meanwhile, m_pending goes from 7 to 2 and waiters stay blocked. The
    // count falls even when the batch failed, so a broken database cannot hang them.
    m_pending -= written;
    if (m_pending == 0) m_idle.notify_all();
  }
}

// --- opening ---

void AnswerHistory::Open() {
  std::string missing;
  if (!SqliteLibrary::Get(&missing)) {
    engine::Debug::LogError("Answer history not kept: " + missing);
    return;
  }
  struct stat st {};
  if (::lstat(m_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A link, FIFO, device or directory in its place is never opened (a FIFO would block a read).
    engine::Debug::LogError("Answer history not kept: " + m_path + " is not a regular file");
    return;
  }
  bool damaged = false;
  if (OpenFile(damaged)) return;
  // Any failure other than damage has been logged by now and leaves the file untouched. The second
  // attempt below runs at most once.
  if (!damaged) return;
  MoveAside();
  if (!OpenFile(damaged)) engine::Debug::LogError("Answer history not kept: a new " + m_path + " cannot be started");
}

bool AnswerHistory::OpenFile(bool& damaged) {
  damaged = false;
  // NOMUTEX turns off SQLite's own locking of the connection, so every use of m_db and its
  // statements after opening relies on m_dbMutex.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
  int rc = Sql().sqlite3_open_v2(m_path.c_str(), &m_db, flags, m_vfs.empty() ? nullptr : m_vfs.c_str());
  // Reads `rc` as it stands at the time of the call. The message is built before Close, because
  // Describe takes its detail from the connection. Damage is not logged here, as Open reacts to it
  // by replacing the file.
  auto fail = [&](const std::string& what) {
    damaged = IsDamage(rc);
    if (!damaged && rc != SQLITE_OK)
      engine::Debug::LogError("Answer history not kept: " + m_path + ": " + what + ": " + Describe(m_db, rc));
    Close();
    return false;
  };
  if (rc != SQLITE_OK) return fail("cannot open");
  Sql().sqlite3_extended_result_codes(m_db, 1);
  // Another connection's lock is waited for up to 2 seconds before a call gives up with
  // SQLITE_BUSY.
  Sql().sqlite3_busy_timeout(m_db, 2000);

  // A file that is no database fails at its first read, here.
  sqlite3_stmt* check = nullptr;
  rc = Sql().sqlite3_prepare_v2(m_db, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) {
    rc = Sql().sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const unsigned char* verdict = Sql().sqlite3_column_text(check, 0);
      if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") rc = SQLITE_CORRUPT;
      else rc = SQLITE_OK;
    }
  }
  Sql().sqlite3_finalize(check);
  if (rc != SQLITE_OK && rc != SQLITE_DONE) return fail("integrity check");

  // With a write-ahead log and synchronous=NORMAL, commits do not each wait for a sync: a power
  // cut may lose the latest batches but leaves the database consistent.
  rc = Sql().sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail("write-ahead log");
  if (!Migrate(rc)) return fail("schema");
  if (!Prepare()) {
    rc = Sql().sqlite3_errcode(m_db);
    return fail("statements");
  }
  return true;
}

// Tables and version number change in one transaction, so an interrupted migration leaves the old
// schema whole. A new file reads as version 0 and gets both steps; for version 1 the first step
// changes nothing, thanks to IF NOT EXISTS, and the second adds the resets table and the indexes.
bool AnswerHistory::Migrate(int& rc) {
  rc = SQLITE_OK;
  sqlite3_stmt* read = nullptr;
  int version = -1;
  if (Sql().sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      Sql().sqlite3_step(read) == SQLITE_ROW) {
    version = Sql().sqlite3_column_int(read, 0);
  }
  Sql().sqlite3_finalize(read);
  if (version < 0) {
    rc = Sql().sqlite3_errcode(m_db);
    return false;
  }
  if (version == kSchemaVersion) return true;
  if (version > kSchemaVersion) {
    engine::Debug::LogError("Answer history not kept: " + m_path + " has schema version " + std::to_string(version) +
                            ", newer than this program's " + std::to_string(kSchemaVersion));
    // `rc` is still SQLITE_OK here, so OpenFile neither logs a second message nor takes the newer
    // file for a damaged one.
    return false;
  }
  if (Sql().sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    rc = Sql().sqlite3_extended_errcode(m_db);
    return false;
  }
  bool done = Sql().sqlite3_exec(m_db, kSchemaV1, nullptr, nullptr, nullptr) == SQLITE_OK &&
              Sql().sqlite3_exec(m_db, kSchemaV2, nullptr, nullptr, nullptr) == SQLITE_OK &&
              Sql().sqlite3_exec(m_db, "PRAGMA user_version=2", nullptr, nullptr, nullptr) == SQLITE_OK;
  static_assert(kSchemaVersion == 2, "the migration writes version 2");
  done = done && Sql().sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!done) {
    // The code is fetched before the rollback, which would replace it with its own result.
    rc = Sql().sqlite3_extended_errcode(m_db);
    if (rc == SQLITE_OK) rc = SQLITE_ERROR;
    Sql().sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  if (version > 0) engine::Debug::Log("Answer history: schema " + std::to_string(version) + " brought to 2");
  return true;
}

bool AnswerHistory::Prepare() {
  struct Statement {
    sqlite3_stmt** slot;
    const char* sql;
  };
  // A reset stores the highest answer id so far, over all profiles. If that is 7, m_lastAnswers
  // later takes only ids above 7; a profile without a reset gets 0 and so sees all its answers.
  const Statement statements[] = {
      {&m_insertAnswer,
       "INSERT INTO answers(profile, mode, a, b, given, correct, kind, form, ms, at) "
       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"},
      {&m_insertReset,
       "INSERT INTO resets(profile, after_answer, at) VALUES (?1, (SELECT COALESCE(MAX(id), 0) FROM answers), ?2)"},
      {&m_lastReset, "SELECT COALESCE(MAX(after_answer), 0) FROM resets WHERE profile = ?1"},
      {&m_lastAnswers,
       "SELECT given, correct, ms, at FROM answers WHERE profile = ?1 AND mode = ?2 AND a = ?3 AND b = ?4 "
       "AND id > ?5 ORDER BY id DESC LIMIT ?6"},
      {&m_begin, "BEGIN IMMEDIATE"},
      {&m_commit, "COMMIT"},
      {&m_rollback, "ROLLBACK"},
  };
  for (const Statement& s : statements) {
    if (Sql().sqlite3_prepare_v3(m_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) != SQLITE_OK)
      return false;
  }
  return true;
}

// Also cleans up after a half-finished Prepare, since finalizing a null statement does nothing.
// Statements go before the connection, because close_v2 keeps a connection alive until its last
// statement is finalized.
void AnswerHistory::Close() {
  if (!m_db) return;  // nothing is prepared without a connection (nor loaded, maybe)
  for (sqlite3_stmt** s :
       {&m_insertAnswer, &m_insertReset, &m_lastReset, &m_lastAnswers, &m_begin, &m_commit, &m_rollback}) {
    Sql().sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (m_db) Sql().sqlite3_close_v2(m_db);
  m_db = nullptr;
}

// Expects the connection to be closed already, as OpenFile leaves it on failure. A free name is
// sought because rename would replace an existing file: after the plain name come "-2", "-3" and
// so on.
void AnswerHistory::MoveAside() {
  const std::string base = m_path + ".damaged-" + storage::UtcTimeStamp();
  std::string target = base;
  for (int n = 2; storage::PathTaken(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(m_path, target, ec);
  if (ec) {
    engine::Debug::LogError("Answer history not kept: cannot move the damaged " + m_path + " aside: " + ec.message());
    return;
  }
  // Its log belongs to it; the shared-memory index is rebuilt from nothing.
  if (storage::PathTaken(m_path + "-wal")) std::filesystem::rename(m_path + "-wal", target + "-wal", ec);
  std::filesystem::remove(m_path + "-shm", ec);
  engine::Debug::LogWarning("Damaged answer history moved aside to " + target + "; a new one is started");
}

// --- writing ---

void AnswerHistory::WriteBatch(std::vector<Job>& batch) {
  std::lock_guard<std::mutex> db(m_dbMutex);
  if (!m_db || batch.empty()) return;
  int rc = Sql().sqlite3_step(m_begin);
  // A statement has to be reset after each run before it can run again; the result of the step is
  // kept in `rc` first.
  Sql().sqlite3_reset(m_begin);
  if (rc != SQLITE_DONE) {
    LogWriteFailure(rc);
    return;
  }
  // The first failing row ends the batch, and the rollback takes back the rows inserted before it.
  // The batch is not tried again.
  for (const Job& job : batch) {
    if (!WriteJob(job)) {
      rc = Sql().sqlite3_extended_errcode(m_db);
      Sql().sqlite3_step(m_rollback);
      Sql().sqlite3_reset(m_rollback);
      LogWriteFailure(rc);
      return;
    }
  }
  rc = Sql().sqlite3_step(m_commit);
  Sql().sqlite3_reset(m_commit);
  if (rc != SQLITE_DONE) {
    // Some failed commits make SQLite roll back by itself, which returns it to autocommit.
    // Otherwise the transaction is still open and would make the next BEGIN fail.
    if (!Sql().sqlite3_get_autocommit(m_db)) {
      Sql().sqlite3_step(m_rollback);
      Sql().sqlite3_reset(m_rollback);
    }
    LogWriteFailure(rc);
    return;
  }
  // A success clears the remembered code, so the same failure is logged again if it comes back
  // later.
  m_lastFailure = SQLITE_OK;
}

bool AnswerHistory::WriteJob(const Job& job) {
  const JudgedAnswer& r = job.answer;
  const std::string at = IsoUtc(r.at);
  sqlite3_stmt* s = job.reset ? m_insertReset : m_insertAnswer;
  Sql().sqlite3_reset(s);
  Sql().sqlite3_clear_bindings(s);
  // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the job and `at` must live
  // until the step below is done. Old bindings are cleared at the start of the next use.
  Sql().sqlite3_bind_text(s, 1, r.profile.data(), static_cast<int>(r.profile.size()), SQLITE_STATIC);
  if (job.reset) {
    Sql().sqlite3_bind_text(s, 2, at.data(), static_cast<int>(at.size()), SQLITE_STATIC);
  } else {
    Sql().sqlite3_bind_int(s, 2, r.mode);
    Sql().sqlite3_bind_int(s, 3, r.a);
    Sql().sqlite3_bind_int(s, 4, r.b);
    if (r.given) Sql().sqlite3_bind_int(s, 5, *r.given);
    else Sql().sqlite3_bind_null(s, 5);
    Sql().sqlite3_bind_int(s, 6, r.correct ? 1 : 0);
    // These words must match the CHECK lists in the answers table, or the insert fails and its
    // whole batch is rolled back.
    Sql().sqlite3_bind_text(s, 7, r.kind == Kind::Lesson ? "lesson" : "test", -1, SQLITE_STATIC);
    Sql().sqlite3_bind_text(s, 8, r.form == Form::Offered ? "offered" : "typed", -1, SQLITE_STATIC);
    Sql().sqlite3_bind_int64(s, 9, r.ms);
    Sql().sqlite3_bind_text(s, 10, at.data(), static_cast<int>(at.size()), SQLITE_STATIC);
  }
  const int rc = Sql().sqlite3_step(s);
  Sql().sqlite3_reset(s);
  return rc == SQLITE_DONE;
}

void AnswerHistory::LogWriteFailure(int rc) {
  if (rc == m_lastFailure) return;  // a full disk is told once, not for every answer
  m_lastFailure = rc;
  engine::Debug::LogError("Answer history not written: " + m_path + ": " + Describe(m_db, rc));
}

// --- reading ---

std::vector<std::vector<PastAnswer>> AnswerHistory::LastAnswers(const std::string& profile, int32_t mode,
                                                                const std::vector<Question>& questions, int count) {
  // Sized at once, so that every return gives one list per question, in order; after a failed read
  // the remaining lists are empty.
  std::vector<std::vector<PastAnswer>> out(questions.size());
  WaitForPendingWrites();
  std::lock_guard<std::mutex> db(m_dbMutex);
  if (!m_db) return out;
  int64_t after = 0;
  Sql().sqlite3_bind_text(m_lastReset, 1, profile.data(), static_cast<int>(profile.size()), SQLITE_STATIC);
  if (Sql().sqlite3_step(m_lastReset) == SQLITE_ROW) after = Sql().sqlite3_column_int64(m_lastReset, 0);
  Sql().sqlite3_reset(m_lastReset);
  Sql().sqlite3_clear_bindings(m_lastReset);

  sqlite3_stmt* s = m_lastAnswers;
  Sql().sqlite3_bind_text(s, 1, profile.data(), static_cast<int>(profile.size()), SQLITE_STATIC);
  Sql().sqlite3_bind_int(s, 2, mode);
  Sql().sqlite3_bind_int64(s, 5, after);
  Sql().sqlite3_bind_int(s, 6, count);
  // A reset keeps the bindings, so profile, mode, lower id bound and limit are bound once and only
  // the two numbers change per question.
  for (size_t i = 0; i < questions.size(); ++i) {
    Sql().sqlite3_bind_int(s, 3, questions[i].a);
    Sql().sqlite3_bind_int(s, 4, questions[i].b);
    int rc;
    while ((rc = Sql().sqlite3_step(s)) == SQLITE_ROW) {
      PastAnswer p;
      if (Sql().sqlite3_column_type(s, 0) != SQLITE_NULL) p.given = Sql().sqlite3_column_int(s, 0);
      p.correct = Sql().sqlite3_column_int(s, 1) != 0;
      p.ms = Sql().sqlite3_column_int64(s, 2);
      if (const unsigned char* at = Sql().sqlite3_column_text(s, 3)) p.at = reinterpret_cast<const char*>(at);
      out[i].push_back(std::move(p));
    }
    Sql().sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
      engine::Debug::LogError("Answer history not read: " + m_path + ": " + Describe(m_db, rc));
      break;
    }
  }
  // Drops the pointer to the caller's `profile`, which may be gone by the next query.
  Sql().sqlite3_clear_bindings(s);
  return out;
}

}  // namespace history
