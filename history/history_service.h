// HistoryService: the scene's holder of the answer history (one component under "Services"). It opens
// history.sqlite3 in the data directory once the app first rests after its creation (or at the first
// use, if sooner), queues the answers the practice pages judge,
// marks a progress reset of the current profile, and waits for the queued rows when it is destroyed
// and before a relaunch. Reached through HistoryService::instance.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/connection.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_instance.h"
#include "history/answer_history.h"
#include "history/fluency.h"

class HistoryService : public engine::ComponentT<HistoryService> {
 public:
  static constexpr const char* kFileName = "history.sqlite3";

  static inline engine::SceneInstance<HistoryService> instance;

  HistoryService() = default;
  // A copy opens its own history once it is awake.
  HistoryService(const HistoryService& other) : ComponentT(other) {}
  ~HistoryService() override;

  // Queues one judged answer (the main thread's whole share of the write).
  void Record(history::JudgedAnswer answer);
  // The current profile's fluency of each question of `mode`, in the order asked.
  std::vector<history::Fluency> States(int32_t mode, const std::vector<history::Question>& questions);
  // The current profile's latest `count` answers of one question, newest first.
  std::vector<history::PastAnswer> Latest(int32_t mode, history::Question question, int count);
  // Blocks until the queued rows are written (shutdown, relaunch, tests).
  void WaitForPendingWrites();
  // The history itself, opened now if it was not yet; null before Awake.
  history::AnswerHistory* history() { return Opened(); }
  // Whether the history was opened (by a use, or once the app rested).
  bool opened() const { return m_history != nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnProgressReset();
  static std::string CurrentProfile();
  history::AnswerHistory* Opened();

  std::string m_path;  // set in Awake
  std::unique_ptr<history::AnswerHistory> m_history;
  engine::Connection m_reset;
  engine::Connection m_relaunch;
};
