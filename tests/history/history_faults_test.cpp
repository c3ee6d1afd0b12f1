// Bad history files and faults: a file that is no database or is damaged is moved aside and a new one
// started; a FIFO, a device or a link in its place is refused without blocking; a full disk and a
// folder that cannot be written are logged at error level and the history goes on when it can.
// The faults of the disk come from a VFS over the default one that fails on demand.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/runtime/log.h"
#include "history/answer_history.h"
#include "tests/history/history_db.h"
#include "tests/support/temp_dir.h"

namespace {

using history::AnswerHistory;

// --- a VFS that fails writes (a full disk) or opens (a folder that cannot be written) on demand ---
std::atomic<bool> g_failWrites{false};
// Both flags are atomic because the history's worker can be inside the VFS while the test thread
// flips them.
std::atomic<bool> g_failOpens{false};
// Set by FaultVfs() before the VFS is registered, so FOpen cannot run while it is null.
sqlite3_vfs* g_real = nullptr;

// SQLite sees only a sqlite3_file*, so `base` has to stay the first member for the casts to hold.
// `real` points at the default VFS's own file structure, which lies right behind this one in the
// same allocation.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;
};
// Valid only once FOpen has set `real`. The forwards below can rely on it because SQLite reaches
// them only through kFaultMethods, which FOpen installs last.
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int FClose(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int FRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
// The error comes before the real file is touched, so a refused write leaves no half-written page.
// Every file opened through this VFS is affected, the write-ahead log as well as the database,
// while reads, truncation and syncs go on working.
int FWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  if (g_failWrites) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int FTruncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
int FSync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FFileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int FLock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int FUnlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int FCheck(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int FSector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int FDevice(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The shared-memory methods have to be forwarded too: SQLite uses them for a database in WAL mode.
int FShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
  return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p);
}
int FShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void FShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int FShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
int FFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int FUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

// The initialisers are positional and must follow the member order of sqlite3_io_methods. The
// leading 3 is the interface version, which tells SQLite that the shared-memory methods (from 2)
// and xFetch/xUnfetch (from 3) are there.
const sqlite3_io_methods kFaultMethods = {3,        FClose,      FRead,     FWrite,   FTruncate, FSync,   FFileSize,
                                          FLock,    FUnlock,     FCheck,    FControl, FSector,   FDevice, FShmMap,
                                          FShmLock, FShmBarrier, FShmUnmap, FFetch,   FUnfetch};

int FOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* ff = reinterpret_cast<FaultFile*>(f);
  // Null methods tell SQLite that there is nothing to close. They are set before the first return,
  // so that a refused open does not lead to an xClose on a file that was never opened.
  ff->base.pMethods = nullptr;
  // Refusing before the real xOpen also means that no file is created on the disk.
  if (g_failOpens) return SQLITE_CANTOPEN;
  // `ff + 1` is the first byte after the wrapper, where the extra room asked for in szOsFile
  // begins.
  ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
  const int rc = g_real->xOpen(g_real, name, ff->real, flags, outFlags);
  // This goes by the methods and not by rc: an xOpen that fails may still set them, and SQLite
  // then calls xClose, which has to reach the real file.
  if (ff->real->pMethods) ff->base.pMethods = &kFaultMethods;
  return rc;
}

const char* FaultVfs() {
  // Static because SQLite keeps the pointer in its list of VFSes after registration.
  static sqlite3_vfs vfs = [] {
    g_real = sqlite3_vfs_find(nullptr);
    // The copy keeps the default's other entries, such as xDelete, xAccess and pAppData, so that
    // only opening, and through it the file methods, is replaced.
    sqlite3_vfs v = *g_real;
    v.zName = "tt_fault";
    // SQLite allocates this many bytes for each file: on a 64-bit build the wrapper's 16, two
    // pointers, plus what the default VFS needs for its own.
    v.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
    v.xOpen = FOpen;
    return v;
  }();
  // The 0 keeps it from becoming the default VFS, so only a history that is given its name meets
  // the faults.
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  return registered ? vfs.zName : nullptr;
}

history::JudgedAnswer Answer(int a, int b) {
  history::JudgedAnswer r;
  r.profile = "DefaultUser";
  r.a = a;
  r.b = b;
  r.given = a * b;
  r.correct = true;
  r.ms = 1000;
  r.at = std::chrono::system_clock::now();
  return r;
}

// The level must match exactly, but the fragment may stand anywhere in the text, so callers can
// leave out a tail they cannot predict.
bool HasLine(const engine::LogCapture& log, engine::LogLevel level, const std::string& fragment) {
  for (const engine::LogLine& l : log.Lines()) {
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// The files of `dir` whose names start with `prefix`.
std::vector<std::string> FilesStarting(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // With a start position of 0, rfind tries only the beginning of the name. The prefix
    // "history.sqlite3" therefore also finds companions such as "history.sqlite3-wal".
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  return out;
}

class HistoryFaultsTest : public ::testing::Test {
 protected:
  // The flags are global to the process. Resetting them here also covers a test that an ASSERT
  // ends early, which would otherwise leave the next one with a failing disk.
  void TearDown() override {
    g_failWrites = false;
    g_failOpens = false;
  }
  std::string File() const { return dir / "history.sqlite3"; }
  // A new history in place of a bad one works: a row goes in and reads back.
  void ExpectWorking(AnswerHistory& h) {
    ASSERT_TRUE(h.ok());
    // The read follows without WaitForPendingWrites(), so an answer has to show in LastAnswers as
    // soon as Record returns.
    h.Record(Answer(6, 7));
    EXPECT_EQ(h.LastAnswers("DefaultUser", 1, {{6, 7}}, 3)[0].size(), 1u);
  }
  testutil::TempDir dir;
};

TEST_F(HistoryFaultsTest, AFileThatIsNoDatabaseOrIsDamagedIsMovedAsideAndANewOneStarted) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {{"text", [](const std::string& p) { std::ofstream(p) << std::string(5000, 'x'); }},
                        {"a damaged page",
                         [](const std::string& p) {
                           {
                             // The inner scope ends the history before its file is worked on from
                             // outside.
                             AnswerHistory h(p);
                             for (int i = 0; i < 3000; ++i) h.Record(Answer(i % 13, i % 11));
                           }
                           // Moves everything from the write-ahead log into the main file and
                           // empties the log. Pages left in the log would be read in place of the
                           // damaged ones and hide the damage.
                           ASSERT_TRUE(testhistory::Exec(p, "PRAGMA wal_checkpoint(TRUNCATE);"));
                           std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                           // With pages of 4096 bytes this leaves pages 1 and 2 alone and
                           // overwrites bytes 8192 to 20479, pages 3 to 5. The header stays good,
                           // so the file still passes for a database at first sight.
                           f.seekp(4096 * 2);
                           f << std::string(4096 * 3, '\x5a');  // three whole pages of the tables
                         }},
                        {"a damaged header", [](const std::string& p) {
                           {
                             AnswerHistory h(p);
                             h.Record(Answer(1, 2));
                           }
                           // Opening for both reading and writing does not truncate. The 15
                           // characters below change a single byte, the 3 of "SQLite format 3",
                           // and the rest of the file stays.
                           std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                           f.seekp(0);
                           f << "SQLite format 9";
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts in an empty folder, so the count of moved files below is that of this case
    // alone.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    c.make(File());
    // Read before the history opens the file, since opening is what moves it away.
    std::string before;
    {
      std::ifstream in(File(), std::ios::binary);
      before.assign(std::istreambuf_iterator<char>(in), {});
    }
    engine::LogCapture log;
    AnswerHistory h(File());
    ExpectWorking(h);
    EXPECT_TRUE(HasLine(log, engine::LogLevel::Warning, "Damaged answer history moved aside to " + File() + ".damaged-"));
    const auto kept = FilesStarting(dir.path(), "history.sqlite3.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(dir / kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);  // kept as it was
  }
}

TEST_F(HistoryFaultsTest, AFifoADeviceOrALinkInItsPlaceIsRefusedWithoutBlocking) {
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> make;
  };
  const std::string target = dir / "elsewhere.sqlite3";
  const Case cases[] = {
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
      {"link to a database",
       [&](const std::string& p) {
         { AnswerHistory h(target); }
         return ::symlink(target.c_str(), p.c_str()) == 0;
       }},
      {"link to nothing", [](const std::string& p) { return ::symlink("/nonexistent/x", p.c_str()) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For a link, remove() takes the link and not what it points to, so the database at `target`
    // lasts until the query at the end.
    std::filesystem::remove(File());
    if (!c.make(File())) {
      if (std::string(c.what) == "device") continue;  // making a device node needs rights a test may lack
      FAIL() << "cannot make the " << c.what;
    }
    engine::LogCapture log;
    {
      // Opening a FIFO in the ordinary way can wait for its other end, and nobody opens that here:
      // a history that tried would hang the test.
      AnswerHistory h(File());
      EXPECT_FALSE(h.ok());
      h.Record(Answer(1, 2));  // dropped, without blocking
      EXPECT_TRUE(h.LastAnswers("DefaultUser", 1, {{1, 2}}, 3)[0].empty());
    }
    EXPECT_TRUE(HasLine(log, engine::LogLevel::Error, "Answer history not kept: " + File() + " is not a regular file"));
    EXPECT_TRUE(FilesStarting(dir.path(), "history.sqlite3.damaged-").empty());
    std::error_code ec;
    // symlink_status does not follow links. For the link to a database, status() would report the
    // regular file behind it.
    EXPECT_TRUE(std::filesystem::symlink_status(File(), ec).type() != std::filesystem::file_type::regular);
  }
  EXPECT_EQ((*testhistory::Query(target, "SELECT COUNT(*) FROM answers"))[0][0], "0");  // the link's target untouched
}

TEST_F(HistoryFaultsTest, AFullDiskIsLoggedOnceAndTheHistoryGoesOnWhenThereIsRoomAgain) {
  const char* vfs = FaultVfs();
  ASSERT_TRUE(vfs);
  engine::LogCapture log;
  {
    AnswerHistory h(File(), vfs);
    ASSERT_TRUE(h.ok());
    h.Record(Answer(1, 1));
    // Makes sure that the first row is stored before the writes begin to fail.
    h.WaitForPendingWrites();
    g_failWrites = true;
    for (int i = 0; i < 20; ++i) {
      h.Record(Answer(2, i));
      // Waiting after each answer keeps the 20 from being written together, so they meet the full
      // disk one by one and the single error line shows that repeats stay quiet.
      h.WaitForPendingWrites();
    }
    g_failWrites = false;
    h.Record(Answer(3, 3));
  }
  size_t errors = 0;
  for (const engine::LogLine& l : log.Lines()) {
    // Adds 1 for each error line whose text begins with this message; find() == 0 means at the
    // very start.
    errors += l.level == engine::LogLevel::Error && l.text.find("Answer history not written: " + File()) == 0;
  }
  EXPECT_EQ(errors, 1u);
  const auto rows = testhistory::Query(File(), "SELECT a, b FROM answers ORDER BY id");
  ASSERT_TRUE(rows);
  // Answers refused while the disk was full are dropped and not written later: none of the (2, i)
  // rows appears.
  EXPECT_EQ(*rows, (std::vector<testhistory::Row>{{"1", "1"}, {"3", "3"}}));
  EXPECT_EQ((*testhistory::Query(File(), "PRAGMA integrity_check"))[0][0], "ok");
}

TEST_F(HistoryFaultsTest, AFolderThatCannotBeWrittenIsLoggedAndNothingIsKept) {
  const char* vfs = FaultVfs();
  ASSERT_TRUE(vfs);
  // Set before the history is made, so that its very first open fails.
  g_failOpens = true;
  engine::LogCapture log;
  {
    AnswerHistory h(File(), vfs);
    EXPECT_FALSE(h.ok());
    h.Record(Answer(1, 1));
  }
  EXPECT_TRUE(HasLine(log, engine::LogLevel::Error, "Answer history not kept: " + File() + ": cannot open"));
  // The prefix covers the database, its companions and a copy moved aside: a failed open must not
  // be taken for damage.
  EXPECT_TRUE(FilesStarting(dir.path(), "history.sqlite3").empty());
}

// The same with a real read-only folder, where the rights are checked (not for root).
TEST_F(HistoryFaultsTest, AReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string sub = dir / "ro";
  std::filesystem::create_directories(sub);
  ::chmod(sub.c_str(), 0500);
  // Mode 0500 lets the owner list and enter the folder but not create files in it.
  engine::LogCapture log;
  {
    AnswerHistory h(sub + "/history.sqlite3");
    EXPECT_FALSE(h.ok());
  }
  ::chmod(sub.c_str(), 0700);
  // Only the path is compared; the reason after it is left open here.
  EXPECT_TRUE(HasLine(log, engine::LogLevel::Error, "Answer history not kept: " + sub + "/history.sqlite3"));
}

}  // namespace
