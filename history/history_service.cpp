#include "history/history_service.h"

#include <chrono>

#include "core/app.h"
#include "engine/platform/application.h"
#include "engine/runtime/idle_work.h"

HistoryService::~HistoryService() { instance.Forget(this); }

void HistoryService::Awake() {
  instance.Set(this);
  m_path = engine::Application::persistentDataPath() + "/" + kFileName;
  // Opened once the app rests, or at the first use if that comes sooner. The worker's first step loads
  // SQLite, and while a library loads every thread the main thread starts waits for the loader's lock
  // (a new thread's storage is set up under it): opened in Awake it held up the start by milliseconds.
  engine::IdleWork::Post([self = engine::Ref<HistoryService>(this)] {
    if (HistoryService* service = self.get()) service->Opened();
  });
}

history::AnswerHistory* HistoryService::Opened() {
  if (!m_history && !m_path.empty()) m_history = std::make_unique<history::AnswerHistory>(m_path);
  return m_history.get();
}

void HistoryService::Start() {
  if (App* app = App::instance) {
    m_reset = app->OnProgressReset.Connect(this, &HistoryService::OnProgressReset);
    m_relaunch = app->OnRelaunch.Connect(this, &HistoryService::WaitForPendingWrites);
  }
}

void HistoryService::OnDestroy() {
  m_reset.Reset();
  m_relaunch.Reset();
  m_history.reset();  // waits for the queued rows
  instance.Forget(this);
}

std::string HistoryService::CurrentProfile() {
  App* app = App::instance;
  return app ? app->GetCurrentUserProfile().nick.value_or(std::string()) : std::string();
}

void HistoryService::Record(history::JudgedAnswer answer) {
  if (history::AnswerHistory* h = Opened()) h->Record(std::move(answer));
}

void HistoryService::OnProgressReset() {
  if (history::AnswerHistory* h = Opened()) h->RecordReset(CurrentProfile(), std::chrono::system_clock::now());
}

void HistoryService::WaitForPendingWrites() {
  if (m_history) m_history->WaitForPendingWrites();  // not opened yet: nothing queued
}

std::vector<history::Fluency> HistoryService::States(int32_t mode, const std::vector<history::Question>& questions) {
  std::vector<history::Fluency> states(questions.size(), history::Fluency::NotAsked);
  history::AnswerHistory* h = Opened();
  if (!h) return states;
  const int64_t threshold = history::FluentThresholdMs();
  const auto answers = h->LastAnswers(CurrentProfile(), mode, questions, history::kFluencyAnswers);
  for (size_t i = 0; i < answers.size(); ++i) states[i] = history::JudgeFluency(answers[i], threshold);
  return states;
}

std::vector<history::PastAnswer> HistoryService::Latest(int32_t mode, history::Question question, int count) {
  history::AnswerHistory* h = Opened();
  if (!h) return {};
  auto answers = h->LastAnswers(CurrentProfile(), mode, {question}, count);
  return answers.empty() ? std::vector<history::PastAnswer>() : std::move(answers.front());
}
