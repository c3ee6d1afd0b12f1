#include "history/history_service.h"

#include <chrono>

#include "core/app.h"
#include "engine/platform/application.h"

HistoryService::~HistoryService() { instance.Forget(this); }

void HistoryService::Awake() {
  instance.Set(this);
  if (!m_history) {
    m_history = std::make_unique<history::AnswerHistory>(engine::Application::persistentDataPath() + "/" + kFileName);
  }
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
  if (m_history) m_history->Record(std::move(answer));
}

void HistoryService::OnProgressReset() {
  if (m_history) m_history->RecordReset(CurrentProfile(), std::chrono::system_clock::now());
}

void HistoryService::WaitForPendingWrites() {
  if (m_history) m_history->WaitForPendingWrites();
}

std::vector<history::Fluency> HistoryService::States(int32_t mode, const std::vector<history::Question>& questions) {
  std::vector<history::Fluency> states(questions.size(), history::Fluency::NotAsked);
  if (!m_history) return states;
  const int64_t threshold = history::FluentThresholdMs();
  const auto answers = m_history->LastAnswers(CurrentProfile(), mode, questions, history::kFluencyAnswers);
  for (size_t i = 0; i < answers.size(); ++i) states[i] = history::JudgeFluency(answers[i], threshold);
  return states;
}

std::vector<history::PastAnswer> HistoryService::Latest(int32_t mode, history::Question question, int count) {
  if (!m_history) return {};
  auto answers = m_history->LastAnswers(CurrentProfile(), mode, {question}, count);
  return answers.empty() ? std::vector<history::PastAnswer>() : std::move(answers.front());
}
