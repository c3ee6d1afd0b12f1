// The profile start-up never loses a child's progress: lost preferences do not make it write over
// the profile files, an unreadable profile file is kept aside before a new profile takes its name,
// and a converted profile whose name the store refuses is kept under the name of its position.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "tests/core/app_fixture.h"
#include "tests/support/profiles.h"

namespace {

const char* const kNames[] = {"DefaultUser", "User_2", "User_3", "User_4", "User_5"};

class ProfileSafety : public AppSceneTest {
 protected:
  // Five profiles with progress: sessions 42 to 46 and learned questions, as a child leaves them.
  void FiveProfilesWithProgress() {
    for (int i = 0; i < 5; ++i) Store().SaveSync(kNames[i], Progress(i));
  }
  static User Progress(int i) {
    User u = NewProfile(kNames[i]);
    u.multiplicationSession = 42 + i;
    u.divisionSession = 7 + i;
    (*u.multiplicationSeries)(3, 4) = 5;
    (*u.multiplicationSeries)(i, 2) = 3;
    (*u.divisionSeries)(8, 2) = 4;
    return u;
  }
  // The files kept aside for the profile `name`.
  std::vector<std::string> MovedAside(const std::string& name) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(UsersDir())) {
      std::string file = entry.path().filename().string();
      if (file.rfind(name + ".bin.gz.damaged-", 0) == 0) found.push_back(entry.path().string());
    }
    return found;
  }
  static std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
};

}  // namespace

// The preferences say whether older saves are still to be converted; without them the start-up
// takes the converting branch, which must leave the existing profiles alone.
TEST_F(ProfileSafety, LostPreferencesLeaveEveryProfileUnchanged) {
  const std::string oldList =
      R"({"Items":[{"nick":"DefaultUser","divisionSession":1,"multiplicationSession":1,"productRangeTo":9,)"
      R"("firstFactorNumbers":[1],"secondFactorNumbers":[2]}]})";
  struct Case {
    const char* what;
    bool remove;
    std::string prefs;
    bool oldSaves;
  } cases[] = {
      {"deleted", true, "", false},
      {"empty", false, "", false},
      {"damaged", false, "{\"entries\": {\"currentUserName\": ", false},
      {"deleted, older saves still on disk", true, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(UsersDir());
    store.reset();
    FiveProfilesWithProgress();
    engine::PlayerPrefs::SetString("currentUserName", "User_3");
    engine::PlayerPrefs::SetInt("secondLegacySave", 0);
    engine::PlayerPrefs::SetInt("loadLegacySave", 0);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    if (c.remove) {
      std::filesystem::remove(engine::PlayerPrefs::FilePath());
    } else {
      WriteFile(engine::PlayerPrefs::FilePath(), c.prefs);
    }
    if (c.oldSaves) WriteFile(dir / "zapis.txt", oldList);
    engine::PlayerPrefs::Reload();

    engine::LogCapture cap;
    App* app = Start();
    EXPECT_EQ(app->GetCurrentUserProfile(), Progress(0));
    app->WaitForPendingSaves();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Stored(kNames[i]), Progress(i)) << kNames[i];
    EXPECT_EQ(cap.Count("Profile User_4 exists; kept as it is"), 1u);
    if (c.oldSaves) {
      EXPECT_TRUE(cap.Contains("Legacy profile DefaultUser not converted: a profile of that name exists"));
    }
    loop.reset();
    scene.reset();
    std::filesystem::remove(dir / "zapis.txt");
  }
}

// The converting start still writes what is missing: here three of the five profiles.
TEST_F(ProfileSafety, ConvertingStartWritesOnlyTheMissingProfiles) {
  Store().SaveSync("User_2", Progress(1));
  Store().SaveSync("User_4", Progress(3));
  App* app = Start();
  EXPECT_EQ(app->GetCurrentUserProfile(), NewProfile("DefaultUser"));
  EXPECT_EQ(Stored("User_2"), Progress(1));
  EXPECT_EQ(Stored("User_4"), Progress(3));
  for (const char* name : {"DefaultUser", "User_3", "User_5"}) EXPECT_EQ(Stored(name), NewProfile(name)) << name;
}

TEST_F(ProfileSafety, UnreadableProfileIsMovedAsideBeforeANewOneTakesItsName) {
  FiveProfilesWithProgress();
  engine::PlayerPrefs::SetInt("secondLegacySave", 0);
  engine::PlayerPrefs::SetInt("loadLegacySave", 0);
  engine::PlayerPrefs::SetString("currentUserName", "User_3");
  WriteFile(UsersDir() + "/User_3.bin.gz", "damaged three");
  WriteFile(UsersDir() + "/User_5.bin.gz", "damaged five");

  engine::LogCapture cap;
  App* app = Start();
  // At start-up: the current profile.
  EXPECT_EQ(app->GetCurrentUserProfile(), NewProfile("User_3"));
  app->WaitForPendingSaves();
  EXPECT_EQ(Stored("User_3"), NewProfile("User_3"));
  std::vector<std::string> kept = MovedAside("User_3");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Text(kept[0]), "damaged three");
  EXPECT_TRUE(cap.Contains("Unreadable profile file moved aside to " + kept[0]));
  // A damaged profile that is not current is left as it is until it is chosen.
  EXPECT_EQ(Text(UsersDir() + "/User_5.bin.gz"), "damaged five");

  // On a switch.
  app->ChangeCurrentUser(4);
  app->WaitForPendingSaves();
  EXPECT_EQ(Stored("User_5"), NewProfile("User_5"));
  kept = MovedAside("User_5");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Text(kept[0]), "damaged five");

  // Damaged again within the same second: the kept file of the first time is not written over.
  WriteFile(UsersDir() + "/User_5.bin.gz", "damaged again");
  app->ChangeCurrentUser(4);
  app->WaitForPendingSaves();
  kept = MovedAside("User_5");
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> texts = {Text(kept[0]), Text(kept[1])};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"damaged again", "damaged five"}));
  // The others keep their progress.
  for (int i : {0, 1, 3}) EXPECT_EQ(Stored(kNames[i]), Progress(i)) << kNames[i];
}

// A name longer than the store allows is refused as a file name; the converted profile is kept
// under the name of its position instead of being lost.
TEST_F(ProfileSafety, ConvertedProfileWithAnOverlongNameTakesTheNameOfItsPosition) {
  const std::string longName(230, 'a');
  std::ofstream(dir / "zapis.txt", std::ios::binary)
      << R"({"Items":[{"nick":")" + longName +
             R"(","divisionSession":3,"multiplicationSession":8,"productRangeTo":90,"firstFactorNumbers":[2,6],)"
             R"("secondFactorNumbers":[3],"multiplication":[{"firstFactor":2,"secondFactor":3,"series":4}]}]})";
  engine::PlayerPrefs::SetInt("loadLegacySave", 0);
  engine::LogCapture cap;
  App* app = Start();
  EXPECT_FALSE(cap.Contains("Bład zapisu"));
  EXPECT_TRUE(cap.Contains("Legacy profile 1 has no usable name; saved as DefaultUser"));
  User first = Stored("DefaultUser");
  EXPECT_EQ(first.multiplicationSession, 8);
  EXPECT_EQ(first.multiplicationSeries->Get(2, 3), 4);
  EXPECT_EQ(app->GetCurrentUserProfile(), first);
  for (const char* name : {"User_2", "User_3", "User_4", "User_5"}) EXPECT_EQ(Stored(name), NewProfile(name)) << name;
}

// A profile file copied into another slot (or restored into the wrong one) holds another name than
// its file's. The slot's name wins for every save: the other profiles' files are never written, and a
// name the store would refuse does not lose the lessons.
TEST_F(ProfileSafety, ProfileIsSavedUnderTheSlotItWasLoadedFrom) {
  struct Case {
    const char* what;
    bool copyFirstFile;                // the slot holds DefaultUser's file byte for byte
    std::optional<std::string> inner;  // else: User_2's progress under this name
  } cases[] = {
      {"another profile's name", false, "User_4"},
      {"an exact copy of another slot's file", true, std::nullopt},
      {"an empty name", false, ""},
      {"a path", false, "../x"},
  };
  for (const Case& c : cases) {
    for (bool atStart : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (atStart ? ", current at the start" : ", selected"));
      std::filesystem::remove_all(UsersDir());
      store.reset();
      FiveProfilesWithProgress();
      const std::string slot = UsersDir() + "/User_2.bin.gz";
      if (c.copyFirstFile) {
        std::filesystem::copy_file(UsersDir() + "/DefaultUser.bin.gz", slot,
                                   std::filesystem::copy_options::overwrite_existing);
      } else {
        User u = Progress(1);
        u.nick = c.inner;
        Store().SaveSync("User_2", u);
      }
      std::map<std::string, std::string> before;
      for (const char* name : kNames)
        if (std::string(name) != "User_2") before[name] = Text(UsersDir() + "/" + name + ".bin.gz");
      engine::PlayerPrefs::SetInt("secondLegacySave", 0);
      engine::PlayerPrefs::SetInt("loadLegacySave", 0);
      engine::PlayerPrefs::SetString("currentUserName", atStart ? "User_2" : "DefaultUser");

      engine::LogCapture cap;
      App* app = Start();
      if (!atStart) app->ChangeCurrentUser(1);
      const int32_t session = app->GetSession();
      for (int lesson = 0; lesson < 3; ++lesson) {
        ASSERT_TRUE(app->StartLearn());
        for (int q = 0; q < app->GetNumberOfLearnQuestions(); ++q) {
          ASSERT_TRUE(app->CreateQuestion(true));
          EXPECT_TRUE(app->CheckLearnWrittenAnswer(app->GetFirstFactor() * app->GetSecondFactor()));
        }
        app->IncreaseSession();
        app->Save();
      }
      app->WaitForPendingSaves();

      for (const auto& [name, text] : before)
        EXPECT_TRUE(Text(UsersDir() + "/" + name + ".bin.gz") == text) << name << " was written";
      User kept = Stored("User_2");
      EXPECT_EQ(kept.nick, "User_2");
      EXPECT_EQ(kept.multiplicationSession, session + 3);
      EXPECT_EQ(app->GetCurrentUserProfile().nick, "User_2");
      EXPECT_EQ(engine::PlayerPrefs::GetString("currentUserName"), "User_2");
      EXPECT_FALSE(cap.Contains("Bład zapisu"));
      const std::string inner = c.copyFirstFile ? "DefaultUser" : *c.inner;
      EXPECT_EQ(
          cap.Count("Profile file User_2.bin.gz holds the name \"" + inner + "\"; it is kept and saved as User_2"), 1u);
      EXPECT_FALSE(std::filesystem::exists(dir / "x.bin.gz"));
      loop.reset();
      scene.reset();
    }
  }
}
