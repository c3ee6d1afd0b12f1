// The controller's life cycle in a scene: profile start-up, switching, saving, countdown, flags.
#include "core/app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/platform/application.h"
#include "engine/platform/asset_root.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "localisation/i18n.h"
#include "core/user_format.h"
#include "tests/core/app_fixture.h"
#include "tests/support/profiles.h"

namespace {

// The order matters: ChangeCurrentUser(i) loads kNames[i]. Index 0 is DefaultUser and a later
// index i is "User_" followed by i + 1, so index 4 is User_5.
const char* const kNames[] = {"DefaultUser", "User_2", "User_3", "User_4", "User_5"};

class AppTest : public AppSceneTest {
 protected:
  // Preferences of an install whose older saves were converted before.
  static void NotFirstStart() {
    // With both flags at 0 the start-up converts nothing, so profiles a test has put on disk are
    // read as they stand. A test that writes profiles first has to call this before Start().
    engine::PlayerPrefs::SetInt("secondLegacySave", 0);
    engine::PlayerPrefs::SetInt("loadLegacySave", 0);
  }
};

}  // namespace

// Nothing is stored beforehand, so each of the five files must come from the start-up itself.
// Whole profiles are compared, so a wrong default in one field is enough to fail.
TEST_F(AppTest, FirstStartWritesFiveNewProfiles) {
  App* app = Start();
  EXPECT_EQ(App::instance, app);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    User u = Stored(name);
    User expected = NewProfile(name);
    EXPECT_EQ(u, expected);
  }
  EXPECT_EQ(app->GetCurrentUserProfile().nick, "DefaultUser");
  // The fallback passed is 1, so reading 0 shows that the entry was really written; a missing
  // entry would give 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("secondLegacySave", 1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("loadLegacySave", 1), 0);
  // The new profile's questions are filtered: factors 1 to 10 in multiplication.
  EXPECT_EQ(app->GetAvailableOperations().size(), 100u);
  EXPECT_EQ(app->GetMode(), Mode::MULTIPLICATION);
}

// Five busy profiles are stored and one file is deleted. Only the gap may be filled: a start-up
// that rewrote existing files would lose the progress held in the other four.
TEST_F(AppTest, LaterStartRecreatesOnlyTheMissingProfile) {
  NotFirstStart();
  for (const char* name : kNames) {
    User u = BusyProfile();
    // The name takes part in the comparison further down, so each stored copy needs the name of
    // its own file.
    u.nick = name;
    Store().SaveSync(name, u);
  }
  std::filesystem::remove(UsersDir() + "/User_4.bin.gz");
  App* app = Start();
  EXPECT_EQ(Stored("User_4"), NewProfile("User_4"));
  for (const char* name : {"DefaultUser", "User_2", "User_3", "User_5"}) {
    User expected = BusyProfile();
    expected.nick = name;
    EXPECT_EQ(Stored(name), expected) << name;
  }
  // No current profile name is stored, so DefaultUser is current; its session must be the stored
  // one and not the 1 of a new profile.
  EXPECT_EQ(app->GetCurrentUserProfile().divisionSession, BusyProfile().divisionSession);
}

// The file exists but can't be read, which is a different path from a missing file: the failure is
// logged and a new profile under the same name takes its place, so the start-up still ends with a
// usable current profile.
TEST_F(AppTest, DamagedCurrentProfileIsReplacedByANewOne) {
  NotFirstStart();
  Store().SaveSync("User_3", BusyProfile());
  // Truncating first leaves only this text, which is no gzip data, so reading fails at once.
  std::ofstream(UsersDir() + "/User_3.bin.gz", std::ios::trunc) << "damaged";
  engine::PlayerPrefs::SetString("currentUserName", "User_3");
  engine::LogCapture cap;
  App* app = Start();
  EXPECT_TRUE(cap.Contains("Bład odczytu: "));
  EXPECT_EQ(app->GetCurrentUserProfile(), NewProfile("User_3"));
  // The other four were missing and are written before the current profile is read.
  for (const char* name : {"DefaultUser", "User_2", "User_4", "User_5"}) EXPECT_EQ(Stored(name), NewProfile(name));
  // The replacement reaches the disk through the background writer. Reading the file before the
  // queue is empty could still find the damaged text.
  app->WaitForPendingSaves();
  EXPECT_EQ(Stored("User_3"), NewProfile("User_3"));
}

// The stored name is used to build a file name, so an empty one or one with path separators is not
// taken. DefaultUser is loaded instead, with its stored content and not as a new profile.
TEST_F(AppTest, CurrentProfileNameThatIsNoFileNameFallsBackToTheFirstProfile) {
  for (const char* stored : {"", "../outside", "a/b"}) {
    SCOPED_TRACE(stored);
    NotFirstStart();
    User busy = BusyProfile();
    busy.nick = "DefaultUser";
    Store().SaveSync("DefaultUser", busy);
    engine::PlayerPrefs::SetString("currentUserName", stored);
    App* app = Start();
    EXPECT_EQ(app->GetCurrentUserProfile(), busy);
    // The profile can be saved again under its own name.
    app->Save();
    // Saving also puts the name actually in use over the unusable entry, so the next start finds a
    // proper one.
    EXPECT_EQ(engine::PlayerPrefs::GetString("currentUserName"), "DefaultUser");
    // The frame loop was built on a reference to the scene, so it goes first. Destroying the scene
    // also takes the controller with it, which leaves App::instance free for the next pass.
    loop.reset();
    scene.reset();
  }
}

// Four factor bounds of 0 mark a profile that has only the older single range. That range is then
// used for both factors: 1 to 4 by 1 to 4 gives 16 questions.
TEST_F(AppTest, ProfileWithoutFactorBoundsGetsTheOldRange) {
  NotFirstStart();
  User old = NewProfile("DefaultUser");
  old.factorAMinValue = old.factorAMaxValue = old.factorBMinValue = old.factorBMaxValue = 0;
  old.numbersRangeFrom = 1;
  old.numbersRangeTo = 4;
  Store().SaveSync("DefaultUser", old);
  User partial = NewProfile("User_2");  // one bound set: left alone
  partial.factorAMinValue = partial.factorAMaxValue = partial.factorBMinValue = 0;
  partial.factorBMaxValue = 7;
  Store().SaveSync("User_2", partial);
  App* app = Start();
  const User& u = app->GetCurrentUserProfile();
  EXPECT_EQ(u.factorAMinValue, 1);
  EXPECT_EQ(u.factorAMaxValue, 4);
  EXPECT_EQ(u.factorBMinValue, 1);
  EXPECT_EQ(u.factorBMaxValue, 4);
  EXPECT_EQ(app->GetAvailableOperations().size(), 16u);
  app->ChangeCurrentUser(1);
  // One bound that isn't 0 is enough to keep the profile as it is, zeros included; the single
  // range is not copied over the other three.
  EXPECT_EQ(app->GetCurrentUserProfile().factorAMaxValue, 0);
  EXPECT_EQ(app->GetCurrentUserProfile().factorBMaxValue, 7);
}

// A blank record has neither a name nor matrices. Loading fills in the name from the profile asked
// for and creates both matrices, because later code indexes them by factor; the bounds 1 to 2 by 1
// to 2 then give 4 questions.
TEST_F(AppTest, StoredRecordWithoutNameOrMatricesIsCompleted) {
  NotFirstStart();
  User bare = User::Blank();
  bare.mode = 1;
  bare.factorAMinValue = bare.factorBMinValue = 1;
  bare.factorAMaxValue = bare.factorBMaxValue = 2;
  Store().SaveSync("User_2", bare);
  App* app = Start();
  app->ChangeCurrentUser(1);
  const User& u = app->GetCurrentUserProfile();
  EXPECT_EQ(u.nick, "User_2");
  ASSERT_TRUE(u.multiplicationSeries && u.divisionSeries);
  // 301 rows make 0 to 300 valid indices, so the largest factor can be used directly without
  // subtracting 1.
  EXPECT_EQ(u.multiplicationSeries->rows(), 301);
  EXPECT_EQ(app->GetAvailableOperations().size(), 4u);
}

TEST_F(AppTest, ChangeCurrentUserLoadsByIndexSavesAndTells) {
  App* first = Start();
  (void)first;
  // The files are rewritten after the start-up, with sessions 100 to 104, so the session number
  // tells which file a switch has read and that it didn't use a copy in memory.
  for (int i = 0; i < 5; ++i) {
    User u = NewProfile(kNames[i]);
    u.divisionSession = 100 + i;
    u.langCode = static_cast<LanguageCode>(i);
    Store().SaveSync(kNames[i], u);
  }
  App* app = App::instance;
  int told = 0;
  app->OnCurrentUserChanged.Add([&](App* sender, const EventArgs&) {
    EXPECT_EQ(sender, app);
    ++told;
  });
  // DefaultUser is current already, yet the switch reads its file again: the session goes from 1
  // to 100, and the event is raised as for any other switch.
  app->ChangeCurrentUser(0);
  EXPECT_EQ(app->GetCurrentUserProfile().divisionSession, 100);
  app->ChangeCurrentUser(4);
  EXPECT_EQ(app->GetCurrentUserProfile().nick, "User_5");
  EXPECT_EQ(app->GetCurrentUserProfile().divisionSession, 104);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(engine::PlayerPrefs::GetString("currentUserName"), "User_5");
  // A missing file becomes a new profile of that name, written.
  std::filesystem::remove(UsersDir() + "/User_3.bin.gz");
  app->ChangeCurrentUser(2);
  EXPECT_EQ(app->GetCurrentUserProfile().nick, "User_3");
  EXPECT_EQ(app->GetCurrentUserProfile().divisionSession, 1);
  app->WaitForPendingSaves();
  EXPECT_EQ(Stored("User_3").divisionSession, 1);
  // The largest index still names its profile by index + 1.
  app->ChangeCurrentUser(INT32_MAX);
  // INT32_MAX + 1 doesn't fit in 32 bits, so the number has to be formed in a wider type; in 32
  // bits it would overflow.
  EXPECT_EQ(app->GetCurrentUserProfile().nick, "User_2147483648");
}

// Save has to take a copy of the profile when it is called. The time is 7.25 at that moment and 99
// right after, and the file must hold 7.25 however late the background write runs.
TEST_F(AppTest, SaveWritesPreferencesAndTheProfileInTheBackground) {
  App* app = Start();
  app->SetTime(7.25);
  app->IncreaseSession();  // multiplication
  app->SetMode(Mode::DIVISION);
  app->IncreaseSession();
  // Set behind the controller's back: Save writes its own flags (0 after start-up) over them.
  engine::PlayerPrefs::SetInt("loadLegacySave", 1);
  engine::PlayerPrefs::SetInt("secondLegacySave", 1);
  app->Save();
  app->SetTime(99);  // after the call: not in the file
  app->WaitForPendingSaves();
  User u = Stored("DefaultUser");
  EXPECT_EQ(u.timeForAnswer, 7.25);
  // Sessions start at 1 and IncreaseSession raises the one of the current mode, so one call in
  // each mode brings both to 2.
  EXPECT_EQ(u.multiplicationSession, 2);
  EXPECT_EQ(u.divisionSession, 2);
  EXPECT_EQ(engine::PlayerPrefs::GetString("currentUserName"), "DefaultUser");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("loadLegacySave", 5), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("secondLegacySave", 5), 0);

  (*app->GetCurrentUserProfile().divisionSeries)(3, 4) = 5;
  // The reset clears the answer levels and puts both sessions back to 1, whichever mode is
  // current.
  app->ResetUserProgress();
  EXPECT_EQ((*app->GetCurrentUserProfile().divisionSeries)(3, 4), 0);
  EXPECT_EQ(app->GetCurrentUserProfile().divisionSession, 1);
  EXPECT_EQ(app->GetCurrentUserProfile().multiplicationSession, 1);
}

// The event is static and outlives the scene. A handler left registered by a destroyed controller
// would be called on a dead object by the second Invoke, so the controller has to detach itself.
TEST_F(AppTest, LanguageEventStoresTheLanguageAndSaves) {
  App* app = Start();
  I18N::OnLanguageChanged.Invoke(LanguageCode::DE);
  EXPECT_EQ(app->GetCurrentUserProfile().langCode, LanguageCode::DE);
  app->WaitForPendingSaves();
  EXPECT_EQ(Stored("DefaultUser").langCode, LanguageCode::DE);
  scene.reset();  // the destroyed controller no longer listens
  I18N::OnLanguageChanged.Invoke(LanguageCode::FR);
  EXPECT_EQ(App::instance, nullptr);
}

// The flag starts as true, so setting true raises nothing. Of the four calls only the two that
// change the value reach the handler, and the handler gets the new value.
TEST_F(AppTest, AdvertsFlagRaisesOnlyOnChange) {
  App* app = Start();
  std::vector<bool> raised;
  app->OnAddStateChanged.Add([&](bool state) { raised.push_back(state); });
  app->SetAddsState(true);
  EXPECT_TRUE(raised.empty());
  app->SetAddsState(false);
  app->SetAddsState(false);
  EXPECT_EQ(raised, std::vector<bool>{false});
  app->SetAddsState(true);
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

// At 60 frames per second 15 seconds take 900 frames. The loop runs 1000, so it also shows that
// the ticks stop and TimeEnded isn't raised again; the tolerance of 1 covers rounding in the
// summed frame times.
TEST_F(AppTest, CountdownTicksEachFrameAndEndsOnce) {
  App* app = Start();
  ASSERT_EQ(app->GetTimeForAnswer(), 15);
  int changed = 0, ended = 0;
  app->TimeChanged.Add([&] { ++changed; });
  app->TimeEnded.Add([&] { ++ended; });
  Frame();
  EXPECT_EQ(changed, 0);  // stopped after creation
  app->ResetTimer();
  for (int i = 0; i < 1000; ++i) Frame();
  EXPECT_NEAR(changed, 900, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_LE(app->GetTimeLeft(), 0);
  // The time left isn't cut off at 0: the last tick may pass it, but by less than one frame.
  EXPECT_GT(app->GetTimeLeft(), -1.0 / 60);

  // Pause and resume; StopTimer sets the flag to running.
  app->ResetTimer();
  Frame();
  app->SetChangeTime(false);
  double left = app->GetTimeLeft();
  Frame();
  EXPECT_EQ(app->GetTimeLeft(), left);
  app->StopTimer();
  Frame();
  EXPECT_LT(app->GetTimeLeft(), left);

  // A profile time that is not a number ends at the first tick instead of running forever.
  app->SetTime(std::numeric_limits<double>::quiet_NaN());
  app->ResetTimer();
  ended = 0;
  Frame();
  Frame();
  EXPECT_EQ(ended, 1);
}

// 0.05 seconds last about three frames. The first end turns the running flag on again without
// resetting the time, so the next frame ends a second time, and that handler call leaves it
// stopped. If the flag were cleared after the handlers, the restart would be lost and the count
// would stay at 1.
TEST_F(AppTest, CountdownIsStoppedBeforeTimeEndedRuns) {
  App* app = Start();
  app->SetTime(0.05);
  int ended = 0;
  // A handler that restarts the countdown keeps it running: the flag was cleared before it ran.
  app->TimeEnded.Add([&] {
    if (++ended == 1) app->StopTimer();
  });
  app->ResetTimer();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(ended, 2);
}

// The range setters only store values, while SetMode also filters the questions again. After both
// ranges are set the list still has its 100 entries; the mode change brings it to 2 to 3 by 0 to
// 5, 12 pairs, less the 2 that would divide by 0.
TEST_F(AppTest, SettersWriteOneFieldAndGettersReadThem) {
  App* app = Start();
  int modeEvents = 0;
  app->OnModeChanged.Add([&](App*, const EventArgs&) {
    ++modeEvents;
    // Handlers run after the new mode is stored, so they can read it back from the controller.
    EXPECT_EQ(app->GetMode(), Mode::DIVISION);
  });
  app->SetFactorARange(2, 3);
  app->SetFactorBRange(0, 5);
  EXPECT_EQ(app->GetAvailableOperations().size(), 100u);  // no refiltering
  app->SetMode(Mode::DIVISION);
  EXPECT_EQ(modeEvents, 1);
  EXPECT_EQ(app->GetAvailableOperations().size(), 10u);  // divisor 0 left out
  app->SetProductRangeFrom(20);
  app->SetProductRangeTo(30);
  app->SetShowCubes(false);
  app->SetWrittenLearnPercent(70);
  app->SetTestWrittenAnswers(true);
  app->SetPreviousPercent(42.5);
  const User& u = app->GetCurrentUserProfile();
  EXPECT_EQ(u.factorAMinValue, 2);
  EXPECT_EQ(u.factorBMaxValue, 5);
  EXPECT_EQ(u.mode, 0);
  EXPECT_FALSE(app->GetShowCubes());
  EXPECT_EQ(app->GetLearnWrittenPercent(), 70);
  EXPECT_TRUE(app->GetTestWriteAnswer());
  EXPECT_EQ(app->GetPreviousPercent(), 42.5);
  EXPECT_EQ(app->GetSession(), u.divisionSession);

  // The product bounds read through the additional range only when asked to.
  EXPECT_FALSE(app->GetAdditionalRange());
  // With the additional range off, passing true gives the full range, 1 to 90000, and passing
  // false gives the profile's own 20 to 30. Once it is on, both ways give the profile's value.
  EXPECT_EQ(app->GetProductTo(true), 90000);
  EXPECT_EQ(app->GetProductFrom(true), 1);
  EXPECT_EQ(app->GetProductTo(false), 30);
  EXPECT_EQ(app->GetProductFrom(false), 20);
  app->SetAdditionalRange(true);
  EXPECT_EQ(app->GetProductTo(true), 30);
  EXPECT_EQ(app->GetProductTo(false), 30);

  EXPECT_EQ(app->GetNumberOfQuestions(), 10);
  EXPECT_EQ(app->GetNumberOfLearnQuestions(), 10);
  EXPECT_EQ(app->GetNumberOfTestAnswers(), 4);
  EXPECT_EQ(app->GetProduct(), 1000);
  EXPECT_EQ(app->GetTestWrongAnswers(), 10);
}

// The handler reads the file in the middle of RestartApp, and nothing here waits for the queue, so
// RestartApp has to finish the writes before it relaunches. The counter makes sure the check
// inside the handler ran at all.
TEST_F(AppTest, RestartRelaunchesAfterTheQueuedWrites) {
  App* app = Start();
  int relaunched = 0;
  engine::Application::SetRelaunchHandler([&] {
    ++relaunched;
    EXPECT_EQ(Stored("DefaultUser").timeForAnswer, 33);
  });
  app->SetTime(33);
  app->Save();
  app->RestartApp();
  EXPECT_EQ(relaunched, 1);
}

// Without a setting the page that comes with the app is opened, and a configured web address takes
// its place. A configured value with the file scheme is not opened: the handler isn't called and
// one line is logged.
TEST_F(AppTest, PrivacyPolicyOpensTheConfiguredAddressOnly) {
  App* app = Start();
  std::vector<std::string> opened;
  engine::UrlOpener::SetHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  app->OpenPrivacyPolicy();
  EXPECT_EQ(opened,
            std::vector<std::string>{engine::UrlOpener::FileUrl(engine::AssetRoot::Resolve("pages/privacy.html"))});
  engine::Settings::Set("app.privacyPolicyUrl", "https://example.org/timestables/privacy");
  app->OpenPrivacyPolicy();
  EXPECT_EQ(opened.back(), "https://example.org/timestables/privacy");
  opened.clear();
  engine::Settings::Set("app.privacyPolicyUrl", "file:///etc/passwd");
  engine::LogCapture cap;
  app->OpenPrivacyPolicy();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(cap.Lines().size(), 1u);
}

// Runs the real program in a process of its own for two frames. The profiles must be on disk when
// it exits, so background writes have to be finished before the process ends.
TEST_F(AppTest, HeadlessRunWritesTheProfiles) {
  // The single quotes keep paths with spaces whole when the shell splits the command.
  std::string cmd = std::string("'") + TT_TIMESTABLES_EXE + "' --headless --fast --frames 2 --data-dir '" + dir.path() +
                    "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (const char* name : kNames) EXPECT_EQ(Stored(name), NewProfile(name)) << name;
}
