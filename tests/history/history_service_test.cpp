// The scene's history service opens the database once the app rests, not while the scene wakes (its
// worker loads SQLite, which holds up every thread the start makes meanwhile), and at once when it is
// used before that.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/application.h"
#include "engine/runtime/idle_work.h"
#include "engine/scene/scene.h"
#include "history/history_service.h"
#include "tests/history/history_db.h"
#include "tests/support/temp_dir.h"

namespace {

class HistoryServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(dir.path());
    engine::IdleWork::Clear();
    scene.Load([](engine::Scene& s) { s.CreateObject("Services")->AddComponent<HistoryService>(); });
    service = HistoryService::instance;
    ASSERT_NE(service, nullptr);
  }
  void TearDown() override { engine::IdleWork::Clear(); }

  testutil::TempDir dir;
  engine::Scene scene;
  HistoryService* service = nullptr;
};

TEST_F(HistoryServiceTest, TheDatabaseOpensOnceTheAppRests) {
  EXPECT_FALSE(service->opened());
  EXPECT_EQ(engine::IdleWork::Pending(), 1u);
  engine::IdleWork::RunFor(1.0);
  EXPECT_TRUE(service->opened());
  ASSERT_TRUE(service->history()->ok());
  EXPECT_EQ(service->history()->path(), dir / HistoryService::kFileName);
}

TEST_F(HistoryServiceTest, AnAnswerBeforeTheAppRestsOpensItAndIsKept) {
  history::JudgedAnswer answer;
  answer.profile = "DefaultUser";
  answer.a = 3;
  answer.b = 4;
  answer.given = 12;
  answer.correct = true;
  answer.at = std::chrono::system_clock::now();
  service->Record(answer);
  EXPECT_TRUE(service->opened());
  engine::IdleWork::RunFor(1.0);  // the waiting task finds it open
  service->WaitForPendingWrites();
  auto rows = testhistory::Query(dir / HistoryService::kFileName, "SELECT a, b, given FROM answers");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0], (testhistory::Row{"3", "4", "12"}));
}

}  // namespace
