// The answer history: every judged answer of every profile, one row each, in one SQLite database
// (history.sqlite3 in the data directory). The main thread only queues a small value; a worker thread
// opens the database, checks it and writes the queued rows in batches, one transaction each. Queries
// run on the caller's thread after the rows queued so far are written. Nothing is thrown: a database
// that cannot be opened or written is logged and the app goes on without it.
//
// Schema (PRAGMA user_version 2):
//   answers(id, profile, mode, a, b, given, correct, kind, form, ms, at)  one row per judged answer
//   resets(id, profile, after_answer, at)   a progress reset: only answers after `after_answer` count
// Version 1 had the answers table alone; opening one adds the rest.
#pragma once
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace history {

enum class Kind : uint8_t { Lesson, Test };
enum class Form : uint8_t { Offered, Typed };

// One judged answer as the pages hand it over. `a` and `b` are the two numbers as the question shows
// them (in division `a` is the product); `given` is empty for a timeout or an empty typed answer.
struct JudgedAnswer {
  std::string profile;
  int32_t mode = 1;
  int32_t a = 0;
  int32_t b = 0;
  std::optional<int32_t> given;
  bool correct = false;
  Kind kind = Kind::Lesson;
  Form form = Form::Offered;
  int64_t ms = 0;
  std::chrono::system_clock::time_point at;
};

// One stored answer as the queries give it back.
struct PastAnswer {
  std::optional<int32_t> given;
  bool correct = false;
  int64_t ms = 0;
  std::string at;  // ISO 8601 UTC, "2026-03-14T10:15:00.250Z"
};

// A question of one mode, by the two numbers as its text shows them.
struct Question {
  int32_t a = 0;
  int32_t b = 0;
};

class AnswerHistory {
 public:
  static constexpr int kSchemaVersion = 2;

  // Starts the worker, which opens (or creates) the database at `path`. `vfs` names an SQLite VFS to
  // use instead of the default one (tests inject faults through it).
  explicit AnswerHistory(std::string path, const char* vfs = nullptr);
  // Waits for the queued rows, then closes the database.
  ~AnswerHistory();
  AnswerHistory(const AnswerHistory&) = delete;
  AnswerHistory& operator=(const AnswerHistory&) = delete;

  // Queue a row; cheap and never blocking on the disk.
  void Record(JudgedAnswer answer);
  // Queue a progress reset of `profile`: fluency counts only the answers after it.
  void RecordReset(std::string profile, std::chrono::system_clock::time_point at);
  // Blocks until every row queued so far is written (or given up) and the database is open.
  void WaitForPendingWrites();

  // Whether the database is open and usable (after the worker's opening).
  bool ok();
  const std::string& path() const { return m_path; }

  // The latest `count` answers of each question of `profile` in `mode` since the profile's last reset,
  // newest first, one list per question in the order asked. Empty lists when the history is not open.
  std::vector<std::vector<PastAnswer>> LastAnswers(const std::string& profile, int32_t mode,
                                                   const std::vector<Question>& questions, int count);

 private:
  struct Job {
    bool reset = false;
    JudgedAnswer answer;  // for a reset: profile and at only
  };

  void WorkerLoop();
  void Open();
  bool OpenFile(bool& damaged);
  bool Migrate(int& rc);
  bool Prepare();
  void Close();
  void MoveAside();
  void WriteBatch(std::vector<Job>& batch);
  bool WriteJob(const Job& job);
  void LogWriteFailure(int rc);

  std::string m_path;
  std::string m_vfs;

  // Queue, guarded by m_queueMutex.
  std::mutex m_queueMutex;
  std::condition_variable m_queueChanged;
  std::condition_variable m_idle;
  std::vector<Job> m_queue;
  size_t m_pending = 0;   // queued and not yet written
  bool m_opened = false;  // the worker's opening has finished (well or not)
  bool m_stopping = false;

  // Database, guarded by m_dbMutex (the worker writes, queries read).
  std::mutex m_dbMutex;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_insertAnswer = nullptr;
  sqlite3_stmt* m_insertReset = nullptr;
  sqlite3_stmt* m_lastAnswers = nullptr;
  sqlite3_stmt* m_lastReset = nullptr;
  sqlite3_stmt* m_begin = nullptr;
  sqlite3_stmt* m_commit = nullptr;
  sqlite3_stmt* m_rollback = nullptr;
  int m_lastFailure = SQLITE_OK;  // the write failure last logged, so a full disk is logged once

  std::thread m_worker;
};

// "2026-03-14T10:15:00.250Z"
std::string IsoUtc(std::chrono::system_clock::time_point at);

}  // namespace history
