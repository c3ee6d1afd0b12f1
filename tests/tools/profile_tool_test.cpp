#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "storage/save_manager.h"
#include "core/user_format.h"
#include "tests/support/profiles.h"
#include "tests/support/temp_dir.h"

namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void Spit(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

ToolRun Profile(const testutil::TempDir& dir, const std::string& args) {
  std::string cmd = std::string("'") + TT_TIMESTABLES_EXE + "' profile " + args + " >'" + (dir / "out") + "' 2>'" +
                    (dir / "err") + "'";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
}

std::string Q(const std::string& path) { return "'" + path + "'"; }

}  // namespace

TEST(ProfileTool, DumpWriteDumpIsLossless) {
  testutil::TempDir dir;
  User busy = BusyProfile();
  busy.timeForAnswer = 1.0 / 3.0;
  {
    SaveManager<User> store(dir.path());
    store.SaveSync("busy", busy);
  }
  ToolRun dump = Profile(dir, "dump " + Q(dir / "busy.bin.gz"));
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_TRUE(dump.err.empty());
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(dump.out);
  EXPECT_EQ(j.size(), 21u);
  EXPECT_EQ(j.begin().key(), "nick");  // members in declared order
  EXPECT_EQ(j["langCode"], 30);
  EXPECT_EQ(j["timeForAnswer"].get<double>(), 1.0 / 3.0);
  EXPECT_EQ(j["multiplicationSeries"]["rows"], 301);
  // Only non-zero cells, in row-major order: (0, 0) and (0, 2) hold 0 and are left out.
  EXPECT_EQ(j["multiplicationSeries"]["cells"][0], nlohmann::json({0, 1, 3}));
  EXPECT_EQ(j["multiplicationSeries"]["cells"][1], nlohmann::json({0, 3, 3}));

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
  auto edit = [&](const std::function<void(nlohmann::json&)>& f) {
    nlohmann::json j = nlohmann::json::parse(valid);
    f(j);
    return j.dump();
  };
  const std::vector<std::pair<std::string, std::string>> badJson = {
      {"not json", "{\"nick\": "},
      {"not an object", "[1, 2]"},
      {"missing member", edit([](auto& j) { j.erase("mode"); })},
      {"unknown member", edit([](auto& j) { j["extra"] = 1; })},
      {"mode as text", edit([](auto& j) { j["mode"] = "1"; })},
      {"int beyond 32 bits", edit([](auto& j) { j["maxFactor"] = 4294967296LL; })},
      {"language out of range", edit([](auto& j) { j["langCode"] = 31; })},
      {"flag as number", edit([](auto& j) { j["showCubes"] = 1; })},
      {"cell outside", edit([](auto& j) { j["divisionSeries"]["cells"] = {{301, 0, 1}}; })},
      {"cell not a triple", edit([](auto& j) { j["divisionSeries"]["cells"] = {{1, 2}}; })},
      {"huge matrix", edit([](auto& j) { j["divisionSeries"]["rows"] = 100000; })},
      {"nick as number", edit([](auto& j) { j["nick"] = 5; })},
  };
  for (const auto& [what, text] : badJson) {
    SCOPED_TRACE(what);
    Spit(dir / "bad.json", text);
    ToolRun r = Profile(dir, "write " + Q(dir / "bad.json") + " " + Q(dir / "out.bin.gz"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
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
