/*
 * Runs the app's `profile` subcommand as a separate process and checks its exit status, its two
 * output streams and the files it leaves. Profiles go from the store to a .bin.gz file, through
 * `dump` to JSON, and through `write` back to a .bin.gz that the store loads again, so tool and
 * store must agree in both directions. The tests expect status 0 for success, 1 for input that is
 * refused and 2 for an unknown subcommand. Each test has its own directory, in which every run
 * overwrites the same two output files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "storage/gzip.h"
#include "storage/save_manager.h"
#include "core/user_format.h"
#include "tests/support/profiles.h"
#include "tests/support/temp_dir.h"

namespace {

// The status is -1 when the command did not exit normally. A tool killed by a signal gives that or
// the shell's status above 128, so it cannot pass for success.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// A missing file reads as an empty string, just like an empty one.
std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the tool
// starts.
void Spit(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// `args` goes through the shell as it is, so callers wrap each path in Q(). Both output files are
// read back before returning, as the next run replaces them.
ToolRun Profile(const testutil::TempDir& dir, const std::string& args) {
  std::string cmd = std::string("'") + TT_TIMESTABLES_EXE + "' profile " + args + " >'" + (dir / "out") + "' 2>'" +
                    (dir / "err") + "'";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
}

// Holds for paths that contain no single quote.
std::string Q(const std::string& path) { return "'" + path + "'"; }

}  // namespace

TEST(ProfileTool, DumpWriteDumpIsLossless) {
  testutil::TempDir dir;
  User busy = BusyProfile();
  // A third has no finite decimal form, so the dump must print enough digits to parse back to the
  // same double.
  busy.timeForAnswer = 1.0 / 3.0;
  {
    SaveManager<User> store(dir.path());
    store.SaveSync("busy", busy);
  }
  ToolRun dump = Profile(dir, "dump " + Q(dir / "busy.bin.gz"));
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_TRUE(dump.err.empty());
  // The ordered variant keeps the order of the text; plain nlohmann::json sorts its keys and would
  // hide a wrong member order.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(dump.out);
  EXPECT_EQ(j.size(), 21u);
  EXPECT_EQ(j.begin().key(), "nick");  // members in declared order
  EXPECT_EQ(j["langCode"], 30);
  EXPECT_EQ(j["timeForAnswer"].get<double>(), 1.0 / 3.0);
  EXPECT_EQ(j["multiplicationSeries"]["rows"], 301);
  // Only non-zero cells, in row-major order: (0, 0) and (0, 2) hold 0 and are left out.
  EXPECT_EQ(j["multiplicationSeries"]["cells"][0], nlohmann::ordered_json({0, 1, 3}));
  // A triple is row, column, value: column 1 gives 1 * 3 % 6 = 3 and column 3 gives 3 * 3 % 6 = 3.
  EXPECT_EQ(j["multiplicationSeries"]["cells"][1], nlohmann::ordered_json({0, 3, 3}));

  Spit(dir / "p.json", dump.out);
  ToolRun write = Profile(dir, "write " + Q(dir / "p.json") + " " + Q(dir / "copy.bin.gz"));
  ASSERT_EQ(write.status, 0) << write.err;
  SaveManager<User> store(dir.path());
  bool result = false;
  User back = store.Load("copy", result);
  ASSERT_TRUE(result);
  EXPECT_EQ(back, busy);
  EXPECT_EQ(Bits(back.timeForAnswer), Bits(busy.timeForAnswer));
}

TEST(ProfileTool, NullsAndNonFiniteTimes) {
  testutil::TempDir dir;
  User u = User::Blank();
  // JSON has no number for infinity, so the dump must carry it as text.
  u.timeForAnswer = -std::numeric_limits<double>::infinity();
  {
    SaveManager<User> store(dir.path());
    store.SaveSync("u", u);
  }
  ToolRun dump = Profile(dir, "dump " + Q(dir / "u.bin.gz"));
  ASSERT_EQ(dump.status, 0);
  nlohmann::json j = nlohmann::json::parse(dump.out);
  EXPECT_TRUE(j["nick"].is_null());
  EXPECT_TRUE(j["divisionSeries"].is_null());
  EXPECT_EQ(j["timeForAnswer"], "-Infinity");
}

TEST(ProfileTool, BadInputGivesOneLineAndStatusOne) {
  testutil::TempDir dir;
  std::string valid;
  {
    SaveManager<User> store(dir.path());
    store.SaveSync("ok", NewProfile("ok"));
    valid = Profile(dir, "dump " + Q(dir / "ok.bin.gz")).out;
  }
  Spit(dir / "garbage.bin.gz", "not a profile at all");
  // Parses the valid dump afresh for each call, so every edited case differs from a good profile
  // in one member only.
  auto edit = [&](const std::function<void(nlohmann::json&)>& f) {
    nlohmann::json j = nlohmann::json::parse(valid);
    f(j);
    return j.dump();
  };
  // The values sit just past a limit where there is one: 4294967296 is 2^32, which would become 0
  // if cut to 32 bits, and language 31 follows the 30 that BusyProfile uses.
  const std::vector<std::pair<std::string, std::string>> badJson = {
      {"not json", "{\"nick\": "},
      {"not an object", "[1, 2]"},
      {"missing member", edit([](auto& j) { j.erase("mode"); })},
      {"unknown member", edit([](auto& j) { j["extra"] = 1; })},
      {"mode as text", edit([](auto& j) { j["mode"] = "1"; })},
      {"int beyond 32 bits", edit([](auto& j) { j["maxFactor"] = 4294967296LL; })},
      {"language out of range", edit([](auto& j) { j["langCode"] = 31; })},
      {"flag as number", edit([](auto& j) { j["showCubes"] = 1; })},
      {"cell outside", edit([](auto& j) {
         // Rows run from 0 to 300, so 301 is the first one outside.
         j["divisionSeries"]["cells"] = {{301, 0, 1}};
       })},
      {"cell not a triple", edit([](auto& j) {
         j["divisionSeries"]["cells"] = {{1, 2}};
       })},
      {"huge matrix", edit([](auto& j) { j["divisionSeries"]["rows"] = 100000; })},
      {"nick as number", edit([](auto& j) { j["nick"] = 5; })},
  };
  for (const auto& [what, text] : badJson) {
    SCOPED_TRACE(what);
    Spit(dir / "bad.json", text);
    ToolRun r = Profile(dir, "write " + Q(dir / "bad.json") + " " + Q(dir / "out.bin.gz"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // All cases share this output name, so a file left by one would fail the later ones too.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bin.gz"));
  }
  for (const std::string& file : {std::string("garbage.bin.gz"), std::string("missing.bin.gz")}) {
    SCOPED_TRACE(file);
    ToolRun r = Profile(dir, "dump " + Q(dir / file));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  ToolRun missingJson = Profile(dir, "write " + Q(dir / "none.json") + " " + Q(dir / "out.bin.gz"));
  EXPECT_EQ(missingJson.status, 1);
  EXPECT_EQ(Profile(dir, "frobnicate").status, 2);
}

// The tool writes a profile only when the app can read it back: one limit, the reader's cap on the
// decompressed stream, at its edge. Two 2048 by 2048 matrices are over it.
TEST(ProfileTool, WritesExactlyWhatTheReaderTakes) {
  testutil::TempDir dir;
  std::string valid;
  {
    SaveManager<User> store(dir.path());
    store.SaveSync("ok", NewProfile("ok"));
    valid = Profile(dir, "dump " + Q(dir / "ok.bin.gz")).out;
  }
  // Plain json writes the keys sorted, so the successful write below also shows that the tool
  // takes members in any order.
  nlohmann::json j = nlohmann::json::parse(valid);
  // A matrix takes 2048 * 2048 * 4 = 16777216 bytes even with no cells listed, since zeros are
  // stored too. Two make 33554432, the whole limit, and the rest of the stream goes over it.
  j["multiplicationSeries"] = {{"rows", 2048}, {"cols", 2048}, {"cells", nlohmann::json::array()}};
  j["divisionSeries"] = j["multiplicationSeries"];
  Spit(dir / "two.json", j.dump());
  ToolRun r = Profile(dir, "write " + Q(dir / "two.json") + " " + Q(dir / "two.bin.gz"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the app reads at most 33554432"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "two.bin.gz"));

  // One matrix of 2048 by 4095 and a name that fills the stream to the byte.
  User probe = NewProfile(std::string(5000, 'n'));
  probe.multiplicationSeries.reset();
  // The cells take 2048 * 4095 * 4 = 33546240 bytes, which leaves 8192 for everything else, the
  // name included.
  probe.divisionSeries = IntMatrix(2048, 4095);
  const size_t base = RecordFormat<User>::Serialize(probe).size();
  // The subtraction below is unsigned and would wrap if the probe were already over the limit.
  ASSERT_LT(base, gzip::kMaxDecompressedSize);
  const size_t nick = 5000 + (gzip::kMaxDecompressedSize - base);
  ASSERT_LT(nick, 16384u);  // the string's length prefix keeps its two bytes
  j["multiplicationSeries"] = nullptr;
  // The listed cells do not change the size, so this JSON matches the probe. (2047, 4094) is the
  // last cell of the matrix.
  j["divisionSeries"] = {{"rows", 2048}, {"cols", 4095}, {"cells", {{2047, 4094, 5}, {3, 4, 2}}}};
  for (size_t extra : {0u, 1u}) {
    SCOPED_TRACE(extra);
    j["nick"] = std::string(nick + extra, 'n');
    Spit(dir / "edge.json", j.dump());
    // Without this the file from the first pass would still be there when the second checks that
    // none was written.
    std::filesystem::remove(dir / "edge.bin.gz");
    r = Profile(dir, "write " + Q(dir / "edge.json") + " " + Q(dir / "edge.bin.gz"));
    if (extra == 0) {
      ASSERT_EQ(r.status, 0) << r.err;
      SaveManager<User> store(dir.path());
      bool result = false;
      User back = store.Load("edge", result);
      EXPECT_TRUE(result);
      EXPECT_EQ(back.nick, std::string(nick, 'n'));
      EXPECT_EQ(back.divisionSeries->Get(3, 4), 2);  // fitted into 301 by 301
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("would be 33554433 bytes"), std::string::npos) << r.err;
      EXPECT_FALSE(std::filesystem::exists(dir / "edge.bin.gz"));
    }
  }
}

// Like the store, the tool removes the temporary files that a killed run of it left beside its output.
TEST(ProfileTool, WriteRemovesTemporaryFilesOfKilledRuns) {
  testutil::TempDir dir;
  {
    SaveManager<User> store(dir.path());
    store.SaveSync("ok", NewProfile("ok"));
  }
  Spit(dir / "ok.json", Profile(dir, "dump " + Q(dir / "ok.bin.gz")).out);
  // pid 2^22 + 1 is above the kernel's default limit, so no process has it; this test's own is alive.
  const std::string dead = dir / "out.bin.gz.tmp.4194305.0";
  // This process waits for the tool to end, so its pid is in use during the whole run and the file
  // counts as another writer's work in progress.
  const std::string alive = dir / ("out.bin.gz.tmp." + std::to_string(::getpid()) + ".0");
  Spit(dead, "left by a killed run");
  Spit(alive, "being written");
  ToolRun r = Profile(dir, "write " + Q(dir / "ok.json") + " " + Q(dir / "out.bin.gz"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(alive));
  EXPECT_TRUE(std::filesystem::exists(dir / "out.bin.gz"));
}
