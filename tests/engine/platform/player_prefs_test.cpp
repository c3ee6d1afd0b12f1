/*
 * Checks that the preference store keeps typed values through its file, falls back to defaults on
 * damage and writes no more often than needed. The store is static and finds its file through the
 * persistent data path, so the fixture points that path at a temporary directory of its own. Tests
 * set values, call Save or FlushIfDirty, then Reload to drop the memory and read the file afresh.
 * A LogCapture catches what loading and saving report.
 */
#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/runtime/log.h"
#include "tests/support/temp_dir.h"

using engine::PlayerPrefs;

namespace {

// Built without `"f" + std::to_string(i)`, which trips a false -Wrestrict of g++ 12 at -O2.
std::string FloatKey(size_t i) { return std::string("f").append(std::to_string(i)); }

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(m_dir.path());
    PlayerPrefs::Reload();
  }
  // Runs before m_dir is destroyed and keeps this test's values from staying in memory for the
  // next one.
  void TearDown() override { PlayerPrefs::Reload(); }

  // What a later start of the app sees: the in-memory state dropped, the file read again.
  static void Restart() { PlayerPrefs::Reload(); }

  // Puts the text in place of the preferences file, byte for byte. The stream is a temporary that
  // dies at the end of its statement, so the file is flushed and closed before Restart drops the
  // memory.
  void WriteRaw(const std::string& text) {
    std::ofstream(PlayerPrefs::FilePath(), std::ios::binary) << text;
    Restart();
  }

  testutil::TempDir m_dir;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheFile) {
  // Values that a plain decimal form could lose: the sign of zero, a denormal, the extremes, the
  // infinities, which JSON numbers cannot express, and the payload of a NaN.
  const float floats[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::bit_cast<float>(0x7fc01234u)};  // NaN with a payload
  for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat(FloatKey(i), floats[i]);
  PlayerPrefs::SetInt("min", INT32_MIN);
  PlayerPrefs::SetInt("max", INT32_MAX);
  PlayerPrefs::SetInt("zero", 0);
  const std::string unicode = "Zażółć gęślą jaźń — 九九 — \xF0\x9F\x98\x80 \"quoted\"\n\ttab \\ back";
  PlayerPrefs::SetString("currentUserName", "User_3");
  PlayerPrefs::SetString("unicode", unicode);
  PlayerPrefs::SetString("empty", "");
  // The explicit lengths keep the embedded zero byte. Built from the bare literals, the key would
  // end after 3 characters and the value after 1.
  PlayerPrefs::SetString(std::string("nul\0inside", 10), std::string("a\0b", 3));
  PlayerPrefs::SetString("klucz ąę", "v");
  ASSERT_TRUE(PlayerPrefs::Save());

  Restart();
  for (size_t i = 0; i < std::size(floats); ++i) {
    // Compared as bits, because == takes -0.0f for 0.0f and fails for a NaN even when it came back
    // intact. The default 7.0f is not among the stored values, so a lost key cannot pass.
    EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat(FloatKey(i), 7.0f)), std::bit_cast<uint32_t>(floats[i]))
        << "float " << i;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("min", 1), INT32_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max", 1), INT32_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("zero", 1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("currentUserName", "DefaultUser"), "User_3");
  EXPECT_EQ(PlayerPrefs::GetString("unicode"), unicode);
  EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString(std::string("nul\0inside", 10)), std::string("a\0b", 3));
  EXPECT_EQ(PlayerPrefs::GetString("klucz ąę"), "v");
}

TEST_F(PlayerPrefsTest, DefaultsApplyToMissingKeysAndToOtherTypes) {
  EXPECT_FALSE(PlayerPrefs::HasKey("loadLegacySave"));
  EXPECT_EQ(PlayerPrefs::GetInt("loadLegacySave", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("adsHideTime", "{}"), "{}");
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

  // A string that looks like a number is not converted: the key exists, yet GetInt and GetFloat
  // answer their defaults.
  PlayerPrefs::SetString("mode", "1");
  EXPECT_TRUE(PlayerPrefs::HasKey("mode"));
  EXPECT_EQ(PlayerPrefs::GetInt("mode", -5), -5);
  EXPECT_EQ(PlayerPrefs::GetFloat("mode", -5.0f), -5.0f);
  PlayerPrefs::SetInt("mode", 1);  // a set of another type replaces the value
  EXPECT_EQ(PlayerPrefs::GetInt("mode", -5), 1);
  EXPECT_EQ(PlayerPrefs::GetString("mode", "d"), "d");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllPersist) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("b");
  // Deleting an absent key must leave the rest in place.
  PlayerPrefs::DeleteKey("never-there");
  PlayerPrefs::Save();
  Restart();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  // The restart makes the checks read what the file holds; without it they would pass even if the
  // deletion had stayed in memory.
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, FlushIfDirtyWritesOnlyChanges) {
  // The directory starts empty, so whether this file exists shows whether a write took place.
  const std::string file = PlayerPrefs::FilePath();
  PlayerPrefs::FlushIfDirty();
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";

  PlayerPrefs::SetInt("a", 1);
  EXPECT_FALSE(std::filesystem::exists(file)) << "a set alone does not write";
  PlayerPrefs::FlushIfDirty();
  ASSERT_TRUE(std::filesystem::exists(file));

  // Setting the same value again is not a change; the file is left alone (we remove it to see).
  std::filesystem::remove(file);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::FlushIfDirty();
  EXPECT_FALSE(std::filesystem::exists(file));
  PlayerPrefs::SetFloat("z", 0.0f);
  PlayerPrefs::FlushIfDirty();
  // Removed again so that the file can come back only through the next flush.
  std::filesystem::remove(file);
  PlayerPrefs::SetFloat("z", -0.0f);  // differs by bits only: still a change
  PlayerPrefs::FlushIfDirty();
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PlayerPrefsTest, DamagedFileReadsAsEmptyWithAWarning) {
  // The texts fail at different depths: bytes that do not parse, a document cut short, no bytes at
  // all, then valid JSON of the wrong shape.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"garbage", "\x01\x02 not json at all"},
      {"truncated", R"({"version":1,"entries":{"a":{"type":"int","value":)"},
      {"empty file", ""},
      {"no entries", R"({"version":1})"},
      {"entries not an object", R"({"version":1,"entries":[1,2]})"},
      {"array document", "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(c.text);
    // WriteRaw has already called Reload, yet the warning is expected in this capture: the file is
    // read at the first query, not in Reload.
    engine::LogCapture cap;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    // Two queries but one warning: a failed load counts as done and is not repeated at the next
    // read.
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(cap.Contains("starting with empty preferences"));

    // The store keeps working and the next save replaces the damaged file.
    PlayerPrefs::SetInt("a", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 4);
  }
}

TEST_F(PlayerPrefsTest, UnreadableFileAndBadEntries) {
  // A directory where the file should be: unreadable, not fatal; saving fails with an error.
  std::filesystem::create_directory(PlayerPrefs::FilePath());
  Restart();
  {
    // The block ends this capture before the second part, whose own capture counts lines from
    // zero.
    engine::LogCapture cap;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    EXPECT_TRUE(cap.Contains("cannot be read"));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(cap.Contains("cannot save preferences"));
    // A failed write is not retried every frame.
    cap.Clear();
    PlayerPrefs::FlushIfDirty();
    PlayerPrefs::FlushIfDirty();
    EXPECT_EQ(cap.Lines().size(), 0u);
  }
  // This remove takes an empty directory as well as a file. The directory has to go before
  // WriteRaw can create a file of the same name.
  std::filesystem::remove(PlayerPrefs::FilePath());

  // One bad entry is skipped; the good ones are kept.
  WriteRaw(R"({"version":1,"entries":{
      "good":{"type":"int","value":5},
      "big":{"type":"int","value":4294967296},
      "wrong":{"type":"int","value":"5"},
      "odd":{"type":"colour","value":1},
      "f":{"type":"float","value":0.5}}})");
  engine::LogCapture cap;
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("big"));
  EXPECT_FALSE(PlayerPrefs::HasKey("wrong"));
  EXPECT_FALSE(PlayerPrefs::HasKey("odd"));
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);  // a float without bits falls back to its number
  // One line for each dropped entry: big holds 4294967296, which is 2 to the power 32 and past the
  // int32 range, wrong has a string where a number belongs, and odd has an unknown type.
  EXPECT_EQ(cap.Lines().size(), 3u);
}

TEST_F(PlayerPrefsTest, InvalidUtf8IsReplacedNotLost) {
  engine::LogCapture cap;
  // The literal is split because a hex escape takes in all hex digits that follow: joined up, the
  // e of "end" would become part of \xFE.
  PlayerPrefs::SetString("s",
                         "ok\xFF\xFE"
                         "end");
  EXPECT_TRUE(cap.Contains("not valid UTF-8"));
  ASSERT_TRUE(PlayerPrefs::Save());
  // Taken before the restart, since the repair happens in SetString and not on the way to the
  // file: memory and file must agree. The checks below pin the valid ends and leave the
  // replacement itself open.
  const std::string inMemory = PlayerPrefs::GetString("s");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("s"), inMemory);
  EXPECT_EQ(inMemory.substr(0, 2), "ok");
  EXPECT_EQ(inMemory.substr(inMemory.size() - 3), "end");
}

TEST_F(PlayerPrefsTest, MovingTheDataDirectoryKeepsPendingChangesInTheOldOne) {
  PlayerPrefs::SetInt("a", 1);  // not saved yet
  testutil::TempDir other;
  // The value of a is still unsaved when the path changes. It can answer 1 at the end only if the
  // switch kept it for the old directory, and b must not follow it back.
  engine::Application::SetPersistentDataPath(other.path());
  EXPECT_FALSE(PlayerPrefs::HasKey("a")) << "the new directory has its own preferences";
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Save();

  engine::Application::SetPersistentDataPath(m_dir.path());
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, FileIsJsonWithTypesAndNoTempFilesAreLeft) {
  PlayerPrefs::SetInt("i", 3);
  PlayerPrefs::SetFloat("f", 1.5f);
  PlayerPrefs::SetString("s", "x");
  ASSERT_TRUE(PlayerPrefs::Save());
  std::string text;
  ASSERT_TRUE(engine::ReadFile(PlayerPrefs::FilePath(), &text, nullptr));
  auto doc = nlohmann::json::parse(text);
  EXPECT_EQ(doc["entries"]["i"]["type"], "int");
  EXPECT_EQ(doc["entries"]["f"]["type"], "float");
  // 1.5 is exact in binary, so the float and the parsed double compare equal.
  EXPECT_EQ(doc["entries"]["f"]["value"], 1.5);
  EXPECT_EQ(doc["entries"]["s"]["type"], "string");
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_dir.path())) ++files;
  // Just the preferences file may remain; a temporary file left by the save would make it two.
  EXPECT_EQ(files, 1u);
}

}  // namespace
