// Reads a history file directly with SQLite, as outside tools do, for the history tests.
#pragma once
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace testhistory {

// One row of `answers`, every column as text ("NULL" for a null).
using Row = std::vector<std::string>;

// The rows of `sql` run on the database at `path` (opened read-only), or nullopt when it fails.
inline std::optional<std::vector<Row>> Query(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  sqlite3_stmt* s = nullptr;
  std::optional<std::vector<Row>> rows;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    rows.emplace();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      Row row;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const unsigned char* t = sqlite3_column_text(s, i);
        row.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      rows->push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) rows.reset();
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// Runs `sql` (several statements) on the database at `path`, creating it; true on success.
inline bool Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

}  // namespace testhistory
