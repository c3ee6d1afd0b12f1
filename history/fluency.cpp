/*
 * Grades a question from its newest answers and supplies the time limit for that grading.
 */
#include "history/fluency.h"

#include <algorithm>

#include "engine/platform/settings.h"

namespace history {

Fluency JudgeFluency(const std::vector<PastAnswer>& newestFirst, int64_t thresholdMs) {
  if (newestFirst.empty()) return Fluency::NotAsked;
  const size_t n = std::min(newestFirst.size(), static_cast<size_t>(kFluencyAnswers));
  bool slow = false;
  for (size_t i = 0; i < n; ++i) {
    if (!newestFirst[i].correct) return Fluency::Learning;
    // An answer exactly at the threshold is in time: with 3000, right answers of 1200, 3000 and
    // 3001 ms give Slow.
    slow = slow || newestFirst[i].ms > thresholdMs;
  }
  if (n < static_cast<size_t>(kFluencyAnswers)) return Fluency::Learning;
  return slow ? Fluency::Slow : Fluency::Fluent;
}

int64_t FluentThresholdMs() {
  const int64_t ms = engine::Settings::GetInt("history.fluentMs", kDefaultFluentMs);
  return ms >= 1 ? ms : kDefaultFluentMs;
}

}  // namespace history
