// The lesson and the test, driven through their pages as the app's scene builds them, write exactly
// their judged answers to the answer history: count, right and wrong, the "?" of a timeout, the kind
// and form, and times that follow the frames waited after the question became answerable (the slide
// and the quit question's pause left out).
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/user_format.h"
#include "history/history_service.h"
#include "storage/save_manager.h"
#include "tests/history/history_db.h"
#include "tests/scene/app_scene_fixture.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/learn.h"
#include "ui/practice/test.h"
#include "ui/settings/settings.h"

namespace {

using testhistory::Row;

class AnswerHistoryPagesTest : public AppSceneTest {
 protected:
  Page* Shown() const { return Switcher()->currentPage.get(); }
  template <class T>
  T* ShownAs() const {
    return Shown() ? Shown()->gameObject().GetComponent<T>() : nullptr;
  }
  // Runs frames until a page other than `before` is shown and answerable; that frame counts one
  // frame of answer time already.
  Page* NextLoaded(const Page* before, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      Page* p = Shown();
      if (p && p != before && p->isLoaded) return p;
      Frames(1);
    }
    return nullptr;
  }
  int RightIndex() const {
    const auto& answers = App::instance->GetAvailableAnswers();
    for (size_t i = 0; i < answers.size(); ++i) {
      if (answers[i] == App::instance->GetFirstFactor() * App::instance->GetSecondFactor()) return static_cast<int>(i);
    }
    return -1;
  }
  std::vector<Row> Rows() {
    HistoryService::instance->WaitForPendingWrites();
    auto rows = testhistory::Query(dir / "history.sqlite3",
                                   "SELECT given, correct, kind, form, ms, a, b FROM answers ORDER BY id");
    return rows ? *rows : std::vector<Row>();
  }
  // The time of `frames` frames of 1/60 s, in milliseconds.
  static double FramesMs(int frames) { return frames * 1000.0 / 60.0; }
};

TEST_F(AnswerHistoryPagesTest, ALessonWritesEachTapWithTheFramesWaitedBeforeIt) {
  ASSERT_TRUE(App::instance->StartLearn());
  Shown()->ChangePage("NAUKA", AnimationDirection::LEFT);
  std::vector<int> waited;
  std::vector<std::string> given;
  Page* page = NextLoaded(nullptr);
  for (int q = 0; q < 10; ++q) {
    ASSERT_TRUE(page) << "question " << q + 1;
    Learn* learn = page->gameObject().GetComponent<Learn>();
    ASSERT_TRUE(learn);
    const int right = RightIndex();
    ASSERT_GE(right, 0);
    if (q == 0) {  // one wrong tap first; the second try is timed from it
      const int wrong = (right + 1) % 4;
      Frames(9);
      waited.push_back(10);
      given.push_back(std::to_string(App::instance->GetAvailableAnswers()[static_cast<size_t>(wrong)]));
      learn->availabeAnswers[static_cast<size_t>(wrong)].availableAnswer->Press();
      Frames(25);
      waited.push_back(25);
    } else {
      Frames(10 * q);
      waited.push_back(10 * q + 1);
    }
    given.push_back(std::to_string(App::instance->GetAvailableAnswers()[static_cast<size_t>(right)]));
    learn->availabeAnswers[static_cast<size_t>(right)].availableAnswer->Press();
    page = q < 9 ? NextLoaded(page) : nullptr;
  }
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 11u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][0], given[i]) << i;
    EXPECT_EQ(rows[i][1], i == 0 ? "0" : "1") << i;
    EXPECT_EQ(rows[i][2], "lesson");
    EXPECT_EQ(rows[i][3], "offered");
    EXPECT_NEAR(std::stod(rows[i][4]), FramesMs(waited[i]), 1.0) << "answer " << i;
  }
  EXPECT_EQ(rows[0][5] + " " + rows[0][6], rows[1][5] + " " + rows[1][6]);  // the same question twice
}

TEST_F(AnswerHistoryPagesTest, ATestWritesATimeoutAsNothingGivenAndLeavesTheQuitQuestionOut) {
  ASSERT_TRUE(App::instance->StartTest());
  Shown()->ChangePage("TEST", AnimationDirection::LEFT);
  Page* page = NextLoaded(nullptr);
  std::vector<double> expected;
  for (int q = 0; q < 10; ++q) {
    ASSERT_TRUE(page) << "question " << q + 1;
    ::Test* test = page->gameObject().GetComponent<::Test>();
    ASSERT_TRUE(test);
    const int right = RightIndex();
    if (q == 1) {
      // 20 frames, the quit question open for 120, "Continue", 30 more: 50 frames count.
      Frames(19);
      test->ReturnBtn();
      Frames(120);
      test->testQuitWarning->gameObject().FindChild("Panel/NoBtn")->GetComponent<engine::Button>()->Press();
      Frames(30);
      expected.push_back(FramesMs(50));
      test->availabeAnswers[static_cast<size_t>((right + 1) % 4)]->Press();
    } else if (q == 2) {
      expected.push_back(-1);  // nothing tapped: the time runs out
    } else {
      Frames(5 * q);
      expected.push_back(FramesMs(5 * q + 1));
      test->availabeAnswers[static_cast<size_t>(right)]->Press();
    }
    page = q < 9 ? NextLoaded(page) : nullptr;
  }
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 10u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][1], i == 1 || i == 2 ? "0" : "1") << i;
    EXPECT_EQ(rows[i][2], "test");
    EXPECT_EQ(rows[i][3], "offered");
    if (expected[i] >= 0) {
      EXPECT_NEAR(std::stod(rows[i][4]), expected[i], 1.0) << "answer " << i;
    }
  }
  // The countdown runs from the start of the slide, the answer time from its end.
  const double timeout = App::instance->GetTimeForAnswer() * 1000;
  EXPECT_LT(std::stod(rows[2][4]), timeout);
  EXPECT_GT(std::stod(rows[2][4]), timeout - 500);
  EXPECT_EQ(rows[2][0], "NULL");
  EXPECT_NE(rows[1][0], "NULL");
}

TEST_F(AnswerHistoryPagesTest, TypedTestAnswersAreTypedAndAnEmptyOneIsNothingGiven) {
  App::instance->SetTestWrittenAnswers(true);
  ASSERT_TRUE(App::instance->StartTest());
  Shown()->ChangePage("TEST", AnimationDirection::LEFT);
  Page* page = NextLoaded(nullptr);
  ASSERT_TRUE(page);
  ::Test* test = page->gameObject().GetComponent<::Test>();
  engine::Object* keys = test->keybordPanel->gameObject().FindChild("Keys");
  ASSERT_TRUE(keys);
  const int product = App::instance->GetFirstFactor() * App::instance->GetSecondFactor();
  for (char d : std::to_string(product)) {
    keys->FindChild(std::string("OnNumberClicked ") + d)->GetComponent<engine::Button>()->Press();
  }
  keys->FindChild("Confirm")->GetComponent<engine::Button>()->Press();
  page = NextLoaded(page);
  ASSERT_TRUE(page);
  page = NextLoaded(page);  // the second question runs out with nothing typed
  ASSERT_TRUE(page);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Row{std::to_string(product), "1", "test", "typed", rows[0][4], rows[0][5], rows[0][6]}));
  EXPECT_EQ(rows[1][0], "NULL");
  EXPECT_EQ(rows[1][1], "0");
  EXPECT_EQ(rows[1][3], "typed");
}

// Fluency of one question through a progress reset on the settings page: the rows stay, the state
// starts afresh and counts only the answers after the reset.
TEST_F(AnswerHistoryPagesTest, AResetOnTheSettingsPageStartsFluencyAfresh) {
  HistoryService* service = HistoryService::instance;
  auto answer = [&](bool correct, int64_t ms) {
    history::JudgedAnswer a;
    a.profile = "DefaultUser";
    a.a = 7;
    a.b = 8;
    a.given = correct ? 56 : 54;
    a.correct = correct;
    a.ms = ms;
    service->Record(a);
  };
  auto state = [&] { return service->States(1, {{7, 8}}).at(0); };
  EXPECT_EQ(state(), history::Fluency::NotAsked);
  for (int i = 0; i < 3; ++i) answer(true, 1200);
  EXPECT_EQ(state(), history::Fluency::Fluent);

  Shown()->ChangePage("SETTINGS", AnimationDirection::LEFT);
  Page* page = NextLoaded(nullptr);
  ASSERT_TRUE(page);
  ::Settings* settings = page->gameObject().GetComponent<::Settings>();
  ASSERT_TRUE(settings);
  settings->ResetProgress();
  settings->quitWarning->YesBtn();  // "Reset"
  EXPECT_EQ(state(), history::Fluency::NotAsked);
  answer(true, 1000);
  answer(true, 1000);
  EXPECT_EQ(state(), history::Fluency::Learning);  // two since the reset are not three
  answer(true, 4000);
  EXPECT_EQ(state(), history::Fluency::Slow);
  HistoryService::instance->WaitForPendingWrites();
  EXPECT_EQ((*testhistory::Query(dir / "history.sqlite3", "SELECT COUNT(*) FROM answers"))[0][0], "6");
}

// A history that cannot be kept (a FIFO in its place) leaves the lesson and the profile file alone.
class BadHistoryFileTest : public AnswerHistoryPagesTest {
 protected:
  void BeforeLoad() override { ASSERT_EQ(::mkfifo((dir / "history.sqlite3").c_str(), 0600), 0); }
};

TEST_F(BadHistoryFileTest, TheLessonRunsAndTheProfileIsSaved) {
  ASSERT_FALSE(HistoryService::instance->history()->ok());
  ASSERT_TRUE(App::instance->StartLearn());
  Shown()->ChangePage("NAUKA", AnimationDirection::LEFT);
  Page* page = NextLoaded(nullptr);
  for (int q = 0; q < 10 && page; ++q) {
    page->gameObject().GetComponent<Learn>()->availabeAnswers[static_cast<size_t>(RightIndex())].availableAnswer->Press();
    page = q < 9 ? NextLoaded(page) : nullptr;
  }
  Frames(120);
  EXPECT_EQ(CurrentPage(), "NAUKA WYNIK");
  App::instance->WaitForPendingSaves();
  SaveManager<User> store(dir / "UsersSave");
  bool read = false;
  const User stored = store.Load("DefaultUser", read);
  ASSERT_TRUE(read);
  EXPECT_EQ(stored.multiplicationSession, 2);
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "history.sqlite3"));
}

}  // namespace
