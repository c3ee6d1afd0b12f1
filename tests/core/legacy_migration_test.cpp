// Conversion of the two older save formats: the preference entries of the first and the JSON list in
// "/zapis.txt" of the second, as the profile start-up runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "localisation/i18n.h"
#include "core/user_format.h"
#include "tests/core/app_fixture.h"
#include "tests/support/profiles.h"
#include "tests/support/temp_dir.h"

using engine::PlayerPrefs;

// Lets the tests set the controller's two flags and run single steps of the conversion. The second
// flag belongs to the list in the file, the load flag to the preference entries. Migrate returns
// whether this is a converting start-up, which can be true with an empty list; LoadSecond reports
// through its reference whether the file gave records.
struct AppLegacyAccess {
  static void Flags(App& a, int second, int load) {
    a.secondLegacySave = second;
    a.loadLegacySave = load;
  }
  static int Second(const App& a) { return a.secondLegacySave; }
  static int LoadFlag(const App& a) { return a.loadLegacySave; }
  static bool Migrate(App& a, std::vector<User>& out) { return a.MigrateLegacySaves(out); }
  static std::vector<LegacyUser> LoadSecond(App& a, bool& result) { return a.LoadSecondLegacy(result); }
  static LegacyUser LoadFirst(App& a) { return a.LoadFirstLegacy(); }
  static std::vector<User> Rewrite(App& a, const std::vector<LegacyUser>& l) { return a.RewriteLegacyUsersToUsers(l); }
  static bool GetBool(App& a, const std::string& k, const std::string& d) { return a.GetBool(k, d); }
  static bool Invalid(App& a, const LegacyUser& u) { return a.AreUserSettingsInvalid(u); }
};
using A = AppLegacyAccess;

namespace {

// Both ends are included, so Range(1, 10) has ten entries. That is the list the conversion falls
// back to when it has no usable factors.
std::vector<int32_t> Range(int from, int to) {
  std::vector<int32_t> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// Works on an App outside any scene, so no start-up runs and each test decides which flags and
// steps apply. The App is a member and is built before SetUp sets the data path, so what a test
// needs from the stored state it sets or loads itself.
class LegacyMigration : public ::testing::Test {
 protected:
  void SetUp() override {
    // Path and preferences are static and shared by the tests of the process. The path is changed
    // first, so that the reload is done for this test's own directory.
    engine::Application::SetPersistentDataPath(dir);
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    PlayerPrefs::Reload();
    engine::Application::SetPersistentDataPath("");
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // conversion reads it. A second call replaces the earlier text.
  void WriteZapis(const std::string& text) { std::ofstream(dir + "/zapis.txt", std::ios::binary) << text; }

  // A second-format record as an older version wrote it.
  static std::string Record(const std::string& nick, const std::string& stats) {
    // The name goes in without escaping, and stats must be ready-made JSON objects separated by
    // commas; an empty string gives an empty list. The record has no showCubes entry, so that
    // value has to come from the conversion.
    return R"({"nick":")" + nick +
           R"(","langCode":3,"testWrittenAnswer":false,"additionalRange":true,"mode":0,)"
           R"("productRangeTo":60,"productRangeFrom":5,"divisionSession":4,"multiplicationSession":7,)"
           R"("learnWrittenAnswer":35,"timeForAnswer":12.5,"maxFactor":10,)"
           R"("firstFactorNumbers":[2,3],"secondFactorNumbers":[4,8],)"
           R"("multiplication":[)" +
           stats + R"(],"division":[]})";
  }

  // Members are initialised in the order they are declared, so the directory has to stand before
  // the path taken from it.
  testutil::TempDir tempDir;
  std::string dir = tempDir.path();
  App app;
};

}  // namespace

// Both flags are set but there is nothing to convert. That still counts as a converting start-up,
// with no profiles to take over, and both flags are stored as 0 so that the next start doesn't
// look again.
TEST_F(LegacyMigration, FreshInstallFindsNothingAndClearsBothFlags) {
  A::Flags(app, 1, 1);
  std::vector<User> migrated;
  EXPECT_TRUE(A::Migrate(app, migrated));  // a migrating start-up: the five profiles are written new
  EXPECT_TRUE(migrated.empty());
  EXPECT_EQ(PlayerPrefs::GetInt("secondLegacySave", 1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("loadLegacySave", 1), 0);

  // Starts as true, so the false afterwards can only come from the call.
  bool loadResult = true;
  EXPECT_TRUE(A::LoadSecond(app, loadResult).empty());
  EXPECT_FALSE(loadResult);
  EXPECT_EQ(A::Second(app), 0);
}

// Follows one full record field by field into the newer profile. Only the series number of a
// statistics entry ends up in the matrix: the entry for 2 and 3 puts 4 into cell (2, 3).
TEST_F(LegacyMigration, TwoRecordsAreConvertedUnderTheirNames) {
  WriteZapis(R"({"Items":[)" +
             Record("DefaultUser", R"({"firstFactor":2,"secondFactor":3,"wrongAnswers":1,"allAnswers":9,"series":4})") +
             "," + Record("User_2", "") + "]}");
  // The load flag is 0 both as an entry and in the controller, so the first record is kept and not
  // replaced from the preferences.
  PlayerPrefs::SetInt("loadLegacySave", 0);
  A::Flags(app, 1, 0);
  std::vector<User> migrated;
  ASSERT_TRUE(A::Migrate(app, migrated));
  ASSERT_EQ(migrated.size(), 2u);
  const User& u = migrated[0];
  EXPECT_EQ(u.nick, "DefaultUser");
  EXPECT_EQ(migrated[1].nick, "User_2");
  EXPECT_EQ(u.langCode, LanguageCode::PL);
  EXPECT_FALSE(u.testWrittenAnswer);
  EXPECT_TRUE(u.additionalRange);
  EXPECT_TRUE(u.showCubes);
  EXPECT_EQ(u.mode, 0);
  EXPECT_EQ(u.productRangeFrom, 5);
  EXPECT_EQ(u.productRangeTo, 60);
  EXPECT_EQ(u.divisionSession, 4);
  EXPECT_EQ(u.multiplicationSession, 7);
  EXPECT_EQ(u.learnWrittenAnswer, 35);
  EXPECT_EQ(u.timeForAnswer, 12.5);
  EXPECT_EQ(u.maxFactor, 10);
  EXPECT_EQ(u.factorAMinValue, 2);  // over both lists: 2, 3, 4, 8
  EXPECT_EQ(u.factorAMaxValue, 8);
  // The older lists are merged into the range of factor A alone. Factor B gets the plain 1 to 10
  // whatever the lists hold.
  EXPECT_EQ(u.factorBMinValue, 1);
  EXPECT_EQ(u.factorBMaxValue, 10);
  EXPECT_EQ(u.numbersRangeFrom, 1);
  EXPECT_EQ(u.numbersRangeTo, 4);
  EXPECT_EQ(u.multiplicationSeries->Get(2, 3), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("secondLegacySave", 1), 0);
}

// With the load flag still set, the preference entries win for the first profile: the whole record
// is replaced, not merged, so 60 becomes 50 and its statistics are lost. The second record keeps
// its 60.
TEST_F(LegacyMigration, WithoutLoadLegacySaveTheFirstRecordIsReplacedByTheFirstFormat) {
  WriteZapis(R"({"Items":[)" + Record("DefaultUser", R"({"firstFactor":2,"secondFactor":3,"series":4})") + "," +
             Record("User_2", "") + "]}");
  PlayerPrefs::SetInt("productRangeTo", 50);
  PlayerPrefs::SetInt("mode", 0);
  PlayerPrefs::SetString("firstFactorNumbersString", "3,4");
  PlayerPrefs::SetString("secondFactorNumbersString", "5,9");
  A::Flags(app, 1, 1);
  std::vector<User> migrated;
  ASSERT_TRUE(A::Migrate(app, migrated));
  ASSERT_EQ(migrated.size(), 2u);
  const User& u = migrated[0];
  EXPECT_EQ(u.nick, "DefaultUser");
  EXPECT_EQ(u.productRangeTo, 50);
  EXPECT_EQ(u.mode, 0);
  // 3, 4 and 5, 9 are taken together, which gives the range 3 to 9.
  EXPECT_EQ(u.factorAMinValue, 3);
  EXPECT_EQ(u.factorAMaxValue, 9);
  EXPECT_EQ(u.factorBMinValue, 1);
  EXPECT_EQ(u.factorBMaxValue, 10);
  EXPECT_EQ(u.maxFactor, 10);                       // the first format has none; the record gets the legacy maximum
  EXPECT_EQ(u.multiplicationSeries->Get(2, 3), 0);  // its statistics are gone
  EXPECT_EQ(migrated[1].productRangeTo, 60);
  EXPECT_EQ(PlayerPrefs::GetInt("loadLegacySave", 1), 0);
  EXPECT_EQ(A::LoadFlag(app), 0);
}

// An invalid record loses all its settings, not just the bad ones: the product bounds 3 to 9 and
// the sessions of 2 would pass by themselves, yet they go back to 1 to 90000 and 1. The empty list
// of second factors is what makes it invalid.
TEST_F(LegacyMigration, InvalidRecordIsResetKeepingNameAndStatistics) {
  engine::Scene scene;
  engine::Object* o = scene.CreateObject("I18N", nullptr, false);
  o->AddComponent<I18N>(TextAsset::FromText("t.csv", "Key,EN,PL\n"));
  o->SetActive(true);
  // The record names no language, and UK isn't the enum's zero value, so finding UK in the result
  // shows that a reset record takes the current language.
  I18N::instance()->setLanguage(LanguageCode::UK);

  WriteZapis(R"({"Items":[{"nick":"User_2","maxFactor":0,"productRangeFrom":3,"productRangeTo":9,)"
             R"("divisionSession":2,"multiplicationSession":2,"firstFactorNumbers":[4],"secondFactorNumbers":[],)"
             R"("division":[{"firstFactor":6,"secondFactor":2,"series":3}]}]})");
  PlayerPrefs::SetInt("loadLegacySave", 0);
  bool loadResult = false;
  auto records = A::LoadSecond(app, loadResult);
  EXPECT_TRUE(loadResult);
  ASSERT_EQ(records.size(), 1u);
  const LegacyUser& r = records[0];
  EXPECT_EQ(r.nick, "User_2");
  EXPECT_EQ(r.maxFactor, 10);
  EXPECT_TRUE(r.testWrittenAnswer);
  EXPECT_EQ(r.mode, 1);
  EXPECT_EQ(r.productRangeFrom, 1);
  EXPECT_EQ(r.productRangeTo, 90000);
  EXPECT_EQ(r.divisionSession, 1);
  EXPECT_EQ(r.learnWrittenAnswer, 20);
  EXPECT_EQ(r.timeForAnswer, 15);
  EXPECT_EQ(r.firstFactorNumbers, Range(1, 10));
  EXPECT_EQ(r.secondFactorNumbers, Range(1, 10));
  EXPECT_EQ(r.langCode, LanguageCode::UK);
  ASSERT_EQ(r.division.size(), 1u);
  // The statistics outlive the reset: the level 3 for 6 divided by 2 is still there after the
  // second step.
  EXPECT_EQ(A::Rewrite(app, records)[0].divisionSeries->Get(6, 2), 3);
}

// Each condition of an invalid record on its own, and its near misses.
TEST_F(LegacyMigration, SettingsAreInvalidForEachConditionAlone) {
  // Each case starts from this valid record and changes one thing, so a failure points to a single
  // condition.
  auto valid = [] {
    LegacyUser u;
    u.productRangeFrom = 5;
    u.productRangeTo = 60;
    u.divisionSession = 4;
    u.multiplicationSession = 7;
    u.firstFactorNumbers = {2, 3};
    u.secondFactorNumbers = {4, 8};
    return u;
  };
  // The two product bounds count as invalid only when both are 0, while one empty list or one
  // session of 0 is enough. Sessions are compared with exactly 0, so -1 passes.
  struct Case {
    const char* name;
    // The lambdas capture nothing, which is what lets them convert to a plain function pointer.
    void (*change)(LegacyUser&);
    bool invalid;
  } cases[] = {
      {"as it is", [](LegacyUser&) {}, false},
      {"both product bounds 0", [](LegacyUser& u) { u.productRangeFrom = u.productRangeTo = 0; }, true},
      {"only the lower product bound 0", [](LegacyUser& u) { u.productRangeFrom = 0; }, false},
      {"only the upper product bound 0", [](LegacyUser& u) { u.productRangeTo = 0; }, false},
      {"no first factors", [](LegacyUser& u) { u.firstFactorNumbers.clear(); }, true},
      {"no second factors", [](LegacyUser& u) { u.secondFactorNumbers.clear(); }, true},
      {"division session 0", [](LegacyUser& u) { u.divisionSession = 0; }, true},
      {"multiplication session 0", [](LegacyUser& u) { u.multiplicationSession = 0; }, true},
      {"negative sessions", [](LegacyUser& u) { u.divisionSession = u.multiplicationSession = -1; }, false},
  };
  for (const Case& c : cases) {
    // A new copy for each case keeps one change from carrying over into the next.
    LegacyUser u = valid();
    c.change(u);
    EXPECT_EQ(A::Invalid(app, u), c.invalid) << c.name;
  }
}

// Covers text that isn't JSON, a missing list, a list of the wrong type, an empty list and an
// array at the top. Each must give an empty result without failing. The preference entries aren't
// read in its place, although the load flag is set.
TEST_F(LegacyMigration, UnreadableFileCountsAsNoFile) {
  for (const char* text : {"{not json", "{}", R"({"Items":{}})", R"({"Items":[]})", R"([1,2])"}) {
    WriteZapis(text);
    A::Flags(app, 1, 1);
    std::vector<User> migrated;
    EXPECT_TRUE(A::Migrate(app, migrated)) << text;
    EXPECT_TRUE(migrated.empty()) << text;
    EXPECT_EQ(PlayerPrefs::GetInt("loadLegacySave", 1), 0) << text;
  }
}

// With only the load flag set, one profile is always built from the preferences, even when they
// hold no entries; each missing entry takes its default.
TEST_F(LegacyMigration, FirstFormatAloneBecomesTheFirstProfileWithItsDefaults) {
  A::Flags(app, 0, 1);
  std::vector<User> migrated;
  ASSERT_TRUE(A::Migrate(app, migrated));
  ASSERT_EQ(migrated.size(), 1u);
  const User& u = migrated[0];
  EXPECT_EQ(u.nick, "DefaultUser");
  EXPECT_EQ(u.divisionSession, 1);
  EXPECT_EQ(u.multiplicationSession, 1);
  EXPECT_EQ(u.productRangeFrom, 1);
  EXPECT_EQ(u.productRangeTo, 90000);
  EXPECT_TRUE(u.testWrittenAnswer);
  EXPECT_FALSE(u.additionalRange);
  EXPECT_EQ(u.learnWrittenAnswer, 20);
  EXPECT_EQ(u.timeForAnswer, 15.0);
  EXPECT_EQ(u.mode, 1);
  // Here maxFactor stays 0. Only when the first format replaces a record of the file is it set to
  // 10.
  EXPECT_EQ(u.maxFactor, 0);
  EXPECT_EQ(u.factorAMinValue, 1);
  EXPECT_EQ(u.factorAMaxValue, 10);
  EXPECT_EQ(PlayerPrefs::GetInt("loadLegacySave", 1), 0);

  // Stored values of the first format, each read with its own type.
  PlayerPrefs::SetInt("divisionSession", 3);
  // A stored mode of 7 names no mode and comes out as 1, multiplication.
  PlayerPrefs::SetInt("mode", 7);
  // 2.5 has an exact binary form, so the step from float to double keeps it and the exact
  // comparison below holds.
  PlayerPrefs::SetFloat("timeForAnswer", 2.5f);
  PlayerPrefs::SetString("multiplicationSession", "9");  // not an integer entry: the default applies
  LegacyUser l = A::LoadFirst(app);
  EXPECT_EQ(l.divisionSession, 3);
  EXPECT_EQ(l.mode, 1);
  EXPECT_EQ(l.timeForAnswer, 2.5);
  EXPECT_EQ(l.multiplicationSession, 1);

  A::Flags(app, 0, 0);
  migrated.clear();
  EXPECT_FALSE(A::Migrate(app, migrated));  // neither flag: no conversion
  EXPECT_TRUE(migrated.empty());
}

// Shows which strings are read without a warning and which are repaired with one. Empty pieces are
// dropped silently as long as a number remains: "2,3,,7," is fine, but "," leaves nothing, warns
// and gives 1 to 10. The word "brak" is matched with its exact case, so "Brak" is treated as a bad
// piece.
TEST_F(LegacyMigration, FactorStrings) {
  struct Case {
    const char* first;  // nullptr: entry absent
    std::vector<int32_t> list;
    bool warned;
  } cases[] = {
      {"2,3,,7,", {2, 3, 7}, false},
      {"brak", Range(1, 10), false},
      {nullptr, Range(1, 10), false},
      {" 4 , 6 ", {4, 6}, false},
      {"0,300", {0, 300}, false},
      // No defined conversion: pieces that are not factors are left out, an empty result is 1 to 10.
      {"2,x,9", {2, 9}, true},
      {"500,3", {3}, true},
      {",", Range(1, 10), true},
      {"", Range(1, 10), true},
      {"abc", Range(1, 10), true},
      {"-1", Range(1, 10), true},
      {"99999999999", Range(1, 10), true},
      {"Brak", Range(1, 10), true},
  };
  for (const auto& c : cases) {
    // Everything is deleted before each case, so a null pointer really stands for an absent entry
    // and no value is left from the case before.
    PlayerPrefs::DeleteAll();
    if (c.first) PlayerPrefs::SetString("firstFactorNumbersString", c.first);
    engine::LogCapture cap;
    LegacyUser l = A::LoadFirst(app);
    EXPECT_EQ(l.firstFactorNumbers, c.list) << (c.first ? c.first : "(absent)");
    // The second list has no entry, which gives 1 to 10 without a warning, so a logged line can
    // only come from the first.
    EXPECT_EQ(l.secondFactorNumbers, Range(1, 10));
    EXPECT_EQ(!cap.Lines().empty(), c.warned) << (c.first ? c.first : "(absent)");
  }

  PlayerPrefs::SetString("firstFactorNumbersString", "2,3,,7,");
  PlayerPrefs::DeleteKey("secondFactorNumbersString");
  User u = A::Rewrite(app, {A::LoadFirst(app)})[0];
  // 2, 3 and 7 are merged with the default 1 to 10 of the absent second list, and the wider list
  // decides both ends.
  EXPECT_EQ(u.factorAMinValue, 1);
  EXPECT_EQ(u.factorAMaxValue, 10);

  // Numbers of the second format outside 0 to 300 do not reach the factor range.
  LegacyUser wide;
  // -5 and 1000 are left out, so 7 and 12 form the range. In the next record nothing usable
  // remains, and the range falls back to 1 to 10.
  wide.firstFactorNumbers = {-5, 7, 1000};
  wide.secondFactorNumbers = {12};
  u = A::Rewrite(app, {wide})[0];
  EXPECT_EQ(u.factorAMinValue, 7);
  EXPECT_EQ(u.factorAMaxValue, 12);
  wide.firstFactorNumbers = {1000};
  wide.secondFactorNumbers = {};
  u = A::Rewrite(app, {wide})[0];
  EXPECT_EQ(u.factorAMinValue, 1);
  EXPECT_EQ(u.factorAMaxValue, 10);
}

// Only the word false, in any case and with spaces around it, turns the answer off. Other text,
// "no" and "0" included, reads as true, as does an absent entry whose default is "True".
TEST_F(LegacyMigration, TestWriteAnswerWords) {
  struct Case {
    const char* stored;
    bool value;
  } cases[] = {{"false", false}, {" FALSE ", false}, {"False", false}, {"true", true},
               {"no", true},     {"0", true},        {"", true},       {nullptr, true}};
  for (const auto& c : cases) {
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetString("testWriteAnswer", c.stored);
    // Streaming a null char pointer is undefined, so the absent case gets a text of its own for
    // the message.
    EXPECT_EQ(A::GetBool(app, "testWriteAnswer", "True"), c.value) << (c.stored ? c.stored : "(absent)");
    EXPECT_EQ(A::LoadFirst(app).testWrittenAnswer, c.value);
  }
  PlayerPrefs::DeleteAll();
  // The default is given as text too and read by the same rule, so an absent entry with the
  // default "false" is false.
  EXPECT_FALSE(A::GetBool(app, "missing", "false"));
}

// The five numbers of an entry are both factors, wrong answers, all answers and the level; only
// the last is copied. Pairs outside 0 to 300 are skipped: with 301 by 301 cells the indices end at
// 90600, and the pair 301, 0 would land on 90601, one past the end.
TEST_F(LegacyMigration, StatisticsFillOnlyTheirCells) {
  LegacyUser l;
  l.firstFactorNumbers = {1};
  l.secondFactorNumbers = {10};
  l.multiplication = {{2, 3, 0, 0, 4},   {5, 5, 1, 2, 1},  {5, 5, 0, 0, 2},
                      {301, 0, 0, 0, 5}, {-1, 2, 0, 0, 5}, {300, 300, 0, 0, 9}};
  l.division = {{7, 8, 0, 0, 3}};
  User u = A::Rewrite(app, {l})[0];
  ASSERT_TRUE(u.multiplicationSeries && u.divisionSeries);
  EXPECT_EQ(u.multiplicationSeries->rows(), 301);
  IntMatrix expected(301, 301);
  expected(2, 3) = 4;
  expected(5, 5) = 2;      // a later entry for the same pair wins
  expected(300, 300) = 9;  // levels outside 0 to 5 are copied as they are
  // Comparing whole matrices also shows that no other cell was touched, for example by a pair that
  // was meant to be skipped.
  EXPECT_EQ(*u.multiplicationSeries, expected);
  IntMatrix division(301, 301);
  division(7, 8) = 3;
  EXPECT_EQ(*u.divisionSeries, division);
}

// The name later becomes a file name, so a missing one or one with path parts is replaced. The
// number is the position in the list counted from 1: the second record becomes User_2 and the
// third User_3.
TEST_F(LegacyMigration, RecordsWithoutAUsableNameTakeTheNameOfTheirPosition) {
  WriteZapis(R"({"Items":[)" + Record("DefaultUser", "") + "," + Record("../../outside", "") + "," +
             R"({"maxFactor":3,"firstFactorNumbers":[1],"secondFactorNumbers":[2],"productRangeTo":4,)"
             R"("divisionSession":1,"multiplicationSession":1}]})");
  PlayerPrefs::SetInt("loadLegacySave", 0);
  A::Flags(app, 1, 0);
  std::vector<User> migrated;
  engine::LogCapture cap;
  ASSERT_TRUE(A::Migrate(app, migrated));
  ASSERT_EQ(migrated.size(), 3u);
  EXPECT_EQ(migrated[0].nick, "DefaultUser");
  EXPECT_EQ(migrated[1].nick, "User_2");
  EXPECT_EQ(migrated[2].nick, "User_3");
  // Only the name is replaced; the record is valid otherwise and keeps its own maxFactor of 3.
  EXPECT_EQ(migrated[2].maxFactor, 3);
  // One line is logged for each of the two replaced names.
  EXPECT_EQ(cap.Lines().size(), 2u);
}

namespace {

// The whole profile start-up of App in a scene, on older saves.
class LegacyStartUp : public AppSceneTest {
 protected:
  // Has to be called before Start(), because the conversion reads the file during the start-up.
  void WriteZapis(const std::string& text) { std::ofstream(dir / "zapis.txt", std::ios::binary) << text; }
  static std::string Record(const std::string& nick, int productRangeTo, const std::string& stats) {
    // A short record that is still valid: the product bounds aren't both 0, both lists have
    // entries and both sessions are above 0, so its settings aren't reset.
    return R"({"nick":")" + nick + R"(","productRangeFrom":1,"productRangeTo":)" + std::to_string(productRangeTo) +
           R"(,"divisionSession":2,"multiplicationSession":3,"maxFactor":10,"firstFactorNumbers":[2,5],)"
           R"("secondFactorNumbers":[3],"multiplication":[)" +
           stats + "]}";
  }
};

}  // namespace

// Converted profiles and new ones have to fit together: the two records go to their own files, and
// the names without a record get new profiles. The controller then runs on the converted first
// profile, statistics included.
TEST_F(LegacyStartUp, TwoRecordsAreWrittenUnderTheirNamesAndTheOthersCreated) {
  WriteZapis(R"({"Items":[)" + Record("DefaultUser", 60, R"({"firstFactor":2,"secondFactor":3,"series":4})") + "," +
             Record("User_2", 70, "") + "]}");
  PlayerPrefs::SetInt("loadLegacySave", 0);
  App* a = Start();
  User first = Stored("DefaultUser");
  EXPECT_EQ(first.productRangeTo, 60);
  EXPECT_EQ(first.factorAMinValue, 2);
  // 2, 5 and 3 from the two lists give the range 2 to 5.
  EXPECT_EQ(first.factorAMaxValue, 5);
  EXPECT_EQ(first.multiplicationSeries->Get(2, 3), 4);
  EXPECT_EQ(Stored("User_2").productRangeTo, 70);
  for (const char* name : {"User_3", "User_4", "User_5"}) EXPECT_EQ(Stored(name), NewProfile(name)) << name;
  EXPECT_EQ(a->GetCurrentUserProfile().multiplicationSeries->Get(2, 3), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("secondLegacySave", 1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("loadLegacySave", 1), 0);
}

// No load flag is stored, which counts as set on a first start, so the first profile is built from
// the preferences: the product bound is 50 and not 60, and the statistics of the record are gone.
// User_2 still comes from the file.
TEST_F(LegacyStartUp, WithoutLoadLegacySaveTheFirstProfileComesFromTheFirstFormat) {
  WriteZapis(R"({"Items":[)" + Record("DefaultUser", 60, R"({"firstFactor":2,"secondFactor":3,"series":4})") + "," +
             Record("User_2", 70, "") + "]}");
  PlayerPrefs::SetInt("productRangeTo", 50);
  Start();
  User first = Stored("DefaultUser");
  EXPECT_EQ(first.productRangeTo, 50);
  EXPECT_EQ(first.multiplicationSeries->Get(2, 3), 0);
  EXPECT_EQ(Stored("User_2").productRangeTo, 70);
  EXPECT_EQ(Stored("User_5"), NewProfile("User_5"));
}

// A factor string without any number must not stop the start-up or throw away the other entries.
// It reads as 1 to 10, and together with 4 and 12 the range becomes 1 to 12.
TEST_F(LegacyStartUp, FirstFormatWithFactorStringsWithoutNumbersStillStarts) {
  // With the second flag at 0 the file isn't looked for, and the absent load flag leaves the
  // preferences as the only source.
  PlayerPrefs::SetInt("secondLegacySave", 0);
  PlayerPrefs::SetString("firstFactorNumbersString", "x,,y");
  PlayerPrefs::SetString("secondFactorNumbersString", "4,12");
  PlayerPrefs::SetInt("multiplicationSession", 6);
  App* a = Start();
  User first = Stored("DefaultUser");
  EXPECT_EQ(first.multiplicationSession, 6);  // the other settings are kept
  EXPECT_EQ(first.factorAMinValue, 1);        // 1 to 10 and 4, 12 together
  EXPECT_EQ(first.factorAMaxValue, 12);
  for (const char* name : {"User_2", "User_3", "User_4", "User_5"}) EXPECT_EQ(Stored(name), NewProfile(name)) << name;
  EXPECT_EQ(a->GetCurrentUserProfile().nick, "DefaultUser");
  EXPECT_FALSE(a->GetAvailableOperations().empty());
}
