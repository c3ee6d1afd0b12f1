/*
 * Checks how settings are layered: built-in defaults are loaded first, a JSON file is merged over
 * them, and values are then read or set by dotted path. The store is reached through static
 * functions and shared by the whole process, so each test begins by loading defaults, which
 * replaces what an earlier test left. The defaults also act as the schema: a known member must
 * keep its type, an unknown one is only warned about. A refused file must change nothing, so the
 * failure tests read the defaults back after every attempt. The first group uses a small document
 * of its own, the later tests the app's real defaults and ranges.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/app_settings_defaults.h"
#include "engine/runtime/log.h"
#include "tests/support/temp_dir.h"

using engine::Settings;

namespace {

// Holds one of each kind the merge treats differently: strings, a whole number, a fraction, a
// boolean, an array and an object two levels down.
constexpr const char* kDefaults = R"({
  "promo": {"databaseUrl": "http://localhost:1/db", "probeUrl": "http://p", "retries": 3,
            "nested": {"a": 1, "b": "two"}},
  "ads": {"fill": true, "delaySeconds": 0.5, "ids": ["x", "y"]},
  "storeId": "com.example"
})";

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Settings::LoadDefaults(kDefaults, nullptr)); }

  // Returns MergeFile's own result, so a test can expect a refusal as well as a success.
  bool MergeFile(const std::string& text, std::string* error) {
    const std::string path = m_dir / "settings.json";
    // The stream is a temporary, closed at the end of this statement, so the text is fully written
    // before the merge reads it.
    std::ofstream(path, std::ios::binary) << text;
    return Settings::MergeFile(path, error);
  }

  testutil::TempDir m_dir;
};

TEST_F(SettingsTest, FileOverridesMemberByMemberAndMergesNestedObjects) {
  std::string error;
  ASSERT_TRUE(MergeFile(R"({"promo": {"databaseUrl": "http://127.0.0.1:8080/db", "nested": {"b": "three"}},
                            "ads": {"delaySeconds": 2, "ids": ["z"]}})",
                        &error))
      << error;
  EXPECT_EQ(Settings::GetString("promo.databaseUrl"), "http://127.0.0.1:8080/db");
  EXPECT_EQ(Settings::GetString("promo.probeUrl"), "http://p");  // sibling kept
  EXPECT_EQ(Settings::GetInt("promo.retries"), 3);
  // Only nested.b is in the file; replacing the whole nested object would lose this member.
  EXPECT_EQ(Settings::GetInt("promo.nested.a"), 1);  // deep sibling kept
  EXPECT_EQ(Settings::GetString("promo.nested.b"), "three");
  EXPECT_TRUE(Settings::GetBool("ads.fill"));
  EXPECT_DOUBLE_EQ(Settings::GetDouble("ads.delaySeconds"), 2.0);         // a whole number for a fractional default
  EXPECT_EQ(Settings::GetJson("ads.ids"), nlohmann::json::array({"z"}));  // arrays replace, not merge
  EXPECT_EQ(Settings::GetString("storeId"), "com.example");
}

TEST_F(SettingsTest, UnknownMemberIsAWarningAndKept) {
  engine::LogCapture cap;
  std::string error;
  ASSERT_TRUE(MergeFile(R"({"promo": {"databaseUrll": "typo"}, "extra": {"x": 1}})", &error)) << error;
  EXPECT_EQ(cap.Count("Settings: unknown member 'promo.databaseUrll' in '" + (m_dir / "settings.json") + "'"), 1u);
  EXPECT_TRUE(cap.Contains("unknown member 'extra'"));
  // One line for each unknown member. An unknown object is reported once by its own name, with no
  // further line for 'extra.x' inside it.
  EXPECT_EQ(cap.Lines().size(), 2u);
  EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Warning);
  // The misspelt member is stored beside the real one and does not affect it.
  EXPECT_EQ(Settings::GetString("promo.databaseUrl"), "http://localhost:1/db");
  EXPECT_EQ(Settings::GetInt("extra.x"), 1);
}

TEST_F(SettingsTest, BadFilesAreErrorsAndLeaveTheDefaults) {
  // The outermost object counts as a level: forty braces inside promo.nested make 42, while the
  // accepted text at the end has 1 + 31 = 32. Bare nested braces are not valid JSON either, yet
  // the nesting error is expected, so the depth has to be checked before the syntax is reported.
  const struct {
    const char* name;
    std::string text;
    const char* fragment;
  } cases[] = {
      {"malformed", R"({"promo": {"databaseUrl": "x",}})", "is not valid JSON"},
      {"truncated", R"({"promo": )", "is not valid JSON"},
      {"empty", "", "is not valid JSON"},
      {"not an object", R"(["promo"])", "must hold a JSON object"},
      {"string for object", R"({"promo": "x"})", "member 'promo' must be an object, not a string"},
      {"number for string", R"({"promo": {"databaseUrl": 5}})", "member 'promo.databaseUrl' must be a string"},
      {"fraction for whole", R"({"promo": {"retries": 1.5}})", "member 'promo.retries' must be a whole number"},
      {"late conflict", R"({"storeId": "new", "ads": {"fill": "yes"}})", "member 'ads.fill' must be a boolean"},
      // A number no double holds was an uncaught exception (the process aborted instead of exiting 2).
      {"number out of range", R"({"promo": {"retries": 5e555}})", "is not valid JSON"},
      {"negative number out of range", R"({"ads": {"delaySeconds": -1e400}})", "is not valid JSON"},
      // Merging an unknown member copies it recursively: a deep one overflowed the stack.
      {"deeply nested unknown member", R"({"extra": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nests deeper than 32 levels"},
      {"deeply nested known member", R"({"promo": {"nested": )" + std::string(40, '{') + std::string(40, '}') + "}}",
       "nests deeper than 32 levels"},
  };
  // The defaults are not reloaded between cases, so anything a refused file left behind would
  // show. "late conflict" tests this most directly: its valid storeId comes before the bad
  // ads.fill and must not be applied.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(MergeFile(c.text, &error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_EQ(Settings::GetString("storeId"), "com.example");
    EXPECT_EQ(Settings::GetString("promo.databaseUrl"), "http://localhost:1/db");
  }
  std::string error;
  // The message must name the file as well as the system's reason, so that a mistyped path can be
  // recognised.
  EXPECT_FALSE(Settings::MergeFile(m_dir / "missing.json", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  // Brackets inside strings do not count as nesting; 32 levels are accepted.
  EXPECT_TRUE(MergeFile(R"({"extra": {"text": ")" + std::string(100, '[') + R"("}, "deep": )" + std::string(31, '[') +
                            std::string(31, ']') + "}",
                        &error))
      << error;
}

TEST_F(SettingsTest, GettersFallBackAndLogOnMissingOrWrongType) {
  engine::LogCapture cap;
  EXPECT_EQ(Settings::GetString("promo.nope", "fb"), "fb");
  EXPECT_EQ(Settings::GetInt("promo.databaseUrl", 7), 7);
  // The value is 0.5, and a fraction is not cut down to an integer: the fallback is returned.
  EXPECT_EQ(Settings::GetInt("ads.delaySeconds", 7), 7);
  // The path goes on below a string, which counts as a missing member.
  EXPECT_FALSE(Settings::GetBool("storeId.deeper", false));
  // Each of the four failed reads above logs one line and still returns its fallback.
  EXPECT_EQ(cap.Lines().size(), 4u);
  EXPECT_TRUE(cap.Contains("Settings: no member 'promo.nope'"));
  EXPECT_TRUE(cap.Contains("Settings: member 'promo.databaseUrl' is a string, not an integer"));
  EXPECT_TRUE(Settings::GetJson("nope.x").is_null());
  EXPECT_FALSE(Settings::Has("nope"));
  EXPECT_TRUE(Settings::Has("promo.nested"));

  Settings::Set("promo.nested.c", 5);
  // Set creates the objects missing along the path, here both 'brand' and 'new', while setting
  // nested.c leaves its sibling nested.a alone.
  Settings::Set("brand.new.path", "v");
  EXPECT_EQ(Settings::GetInt("promo.nested.c"), 5);
  EXPECT_EQ(Settings::GetInt("promo.nested.a"), 1);
  EXPECT_EQ(Settings::GetString("brand.new.path"), "v");
}

// A member named twice was taken silently (the last one won), and a negative time was taken as
// none; both are refused with the defaults left as they were.
TEST(AppSettingsFile, DuplicateMembersAndTimesOutOfRangeAreRefused) {
  // A name is a duplicate only within one object, and the reported path leaves out array
  // positions: the second "b" in the array is 'extra.b'. Both ends of a range are allowed, so
  // 600000 would pass and 600001 is the first delay refused. 18446744073709551615 is 2^64 - 1, too
  // big for a signed 64-bit integer, and must be refused rather than wrap round to another value.
  const struct {
    const char* name;
    const char* text;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {"member twice", R"({"app": {"privacyPolicyUrl": "a"}, "app": {"privacyPolicyUrl": "b"}})",
       "is malformed: member 'app' is given twice"},
      {"nested member twice", R"({"adsSdk": {"delayMs": 5, "banner": "none", "delayMs": 7}})",
       "is malformed: member 'adsSdk.delayMs' is given twice"},
      {"twice in an unknown member's array", R"({"extra": [{"a": 1}, {"b": 1, "b": 2}]})",
       "is malformed: member 'extra.b' is given twice"},
      {"same name in two objects", R"({"adsSdk": {"banner": "none"}, "extra": {"banner": "x", "adsSdk": 1}})", nullptr},
      {"negative delay", R"({"adsSdk": {"delayMs": -1}})",
       "member 'adsSdk.delayMs' is out of range: -1 (allowed: 0 to 600000)"},
      {"delay over ten minutes", R"({"adsSdk": {"delayMs": 600001}})", "member 'adsSdk.delayMs' is out of range"},
      {"huge delay", R"({"adsSdk": {"delayMs": 18446744073709551615}})", "member 'adsSdk.delayMs' is out of range"},
      {"negative countdown", R"({"adsSdk": {"rewardedSeconds": -5}})",
       "member 'adsSdk.rewardedSeconds' is out of range: -5 (allowed: 0 to 600)"},
      {"bounds", R"({"adsSdk": {"delayMs": 0, "rewardedSeconds": 600}})", nullptr},
      {"negative zero", R"({"adsSdk": {"delayMs": -0}})", nullptr},
  };
  testutil::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // Reloaded for each case, because the accepted files do change the store. The third argument
    // supplies the allowed ranges, without which the range cases would have nothing to break.
    ASSERT_TRUE(Settings::LoadDefaults(app::DefaultSettingsJson(), &error, app::DefaultSettingsRanges())) << error;
    const std::string path = dir / "settings.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    const bool merged = Settings::MergeFile(path, &error);
    if (!c.error) {
      EXPECT_TRUE(merged) << error;
      continue;
    }
    EXPECT_FALSE(merged);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The refused files give delays such as 5 and 7 and, in one case, a valid banner "none" beside
    // the duplicate; neither may replace the defaults 300 and "fill".
    EXPECT_EQ(Settings::GetInt("adsSdk.delayMs"), 300);
    EXPECT_EQ(Settings::GetString("adsSdk.banner"), "fill");
  }
}

// Loads the defaults without ranges, so a failure here points to the JSON text itself.
TEST(AppSettingsDefaults, AreAJsonObjectTheEngineAccepts) {
  std::string error;
  EXPECT_TRUE(Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) << error;
  EXPECT_TRUE(Settings::Document().is_object());
}

}  // namespace
