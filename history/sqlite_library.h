// SQLite, loaded when the answer history is first opened (on its worker) or read (the parents'
// report, `timestables report`) rather than with the program: the first frame needs no history. The
// entry points the history and the report's reader call, each under its own name, looked up once; the
// library stays loaded until the process ends. Thread-safe.
#pragma once
#include <sqlite3.h>

#include <string>

// clang-format off
#define TT_SQLITE_FUNCTIONS(X)                                                                                   \
  X(sqlite3_bind_int) X(sqlite3_bind_int64) X(sqlite3_bind_null) X(sqlite3_bind_text) X(sqlite3_busy_timeout)  \
  X(sqlite3_clear_bindings) X(sqlite3_close_v2) X(sqlite3_column_bytes) X(sqlite3_column_int)                  \
  X(sqlite3_column_int64) X(sqlite3_column_text) X(sqlite3_column_type) X(sqlite3_errcode) X(sqlite3_errmsg)   \
  X(sqlite3_errstr) X(sqlite3_exec) X(sqlite3_extended_errcode) X(sqlite3_extended_result_codes)               \
  X(sqlite3_finalize) X(sqlite3_get_autocommit) X(sqlite3_open_v2) X(sqlite3_prepare_v2) X(sqlite3_prepare_v3) \
  X(sqlite3_reset) X(sqlite3_step)
// clang-format on

namespace history {

struct SqliteLibrary {
#define TT_SQLITE_ENTRY(name) decltype(&::name) name;
  TT_SQLITE_FUNCTIONS(TT_SQLITE_ENTRY)
#undef TT_SQLITE_ENTRY

  // The soname of the SQLite 3 ABI the headers describe (Debian's libsqlite3-0 ships it).
  static constexpr const char* kSoname = "libsqlite3.so.0";

  // The library, loaded at the first call; null when it cannot be loaded or lacks an entry point, with
  // the reason in `error`.
  static const SqliteLibrary* Get(std::string* error = nullptr);
};

}  // namespace history
