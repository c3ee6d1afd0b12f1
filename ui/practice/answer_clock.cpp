/*
 * Times answers and turns each judged one into a history record. Update adds up frame time in
 * seconds; RecordJudgedAnswer collects the profile and question from App, adds the verdict and
 * elapsed time, and restarts the clock. RecordTestAnswer looks up the verdict first and then takes
 * the same path.
 */
#include "ui/practice/answer_clock.h"

#include <chrono>
#include <cmath>

#include "core/app.h"
#include "engine/runtime/time.h"
#include "engine/scene/object.h"
#include "history/history_service.h"
#include "ui/framework/page.h"

// Rounds to the nearest millisecond: 1.2346 seconds give 1235.
int64_t AnswerClock::ElapsedMs() const { return std::llround(m_seconds * 1000.0); }

void AnswerClock::Update() {
  const Page* page = GetComponent<Page>();
  if (!page || !page->isLoaded) return;
  if (const engine::Object* pause = pauseWhileActive.get(); pause && pause->activeInHierarchy()) return;
  m_seconds += engine::Time::deltaTime();
}

namespace practice {

void RecordJudgedAnswer(engine::Component& page, std::optional<int32_t> given, bool correct, history::Kind kind,
                        history::Form form) {
  AnswerClock* clock = page.GetComponent<AnswerClock>();
  HistoryService* service = HistoryService::instance;
  App* app = App::instance;
  // Leaving here does not restart the clock, so the time keeps adding up.
  if (!service || !app) return;
  history::JudgedAnswer answer;
  User& profile = app->GetCurrentUserProfile();
  if (profile.nick) answer.profile = *profile.nick;
  answer.mode = profile.mode;
  // The numbers as the question shows them: "7 x 8" or "56 : 8".
  answer.a = app->GetMode() == Mode::MULTIPLICATION ? app->GetFirstFactor() : app->GetProduct();
  answer.b = app->GetSecondFactor();
  answer.given = given;
  answer.correct = correct;
  answer.kind = kind;
  answer.form = form;
  answer.ms = clock ? clock->ElapsedMs() : 0;
  answer.at = std::chrono::system_clock::now();
  service->Record(std::move(answer));
  if (clock) clock->Restart();
}

void RecordTestAnswer(engine::Component& page, int32_t given, history::Form form) {
  App* app = App::instance;
  if (!app) return;
  const std::vector<::Answer>& list = app->GetAnswersList();
  // The check must have added its entry before this call; an empty list counts as a wrong answer.
  const bool right = !list.empty() && list.back().isCorrect;
  RecordJudgedAnswer(page, given == -1 ? std::nullopt : std::optional<int32_t>(given), right, history::Kind::Test, form);
}

}  // namespace practice
