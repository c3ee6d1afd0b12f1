// Fluency of one question: whether a child knows it by heart, told from its latest answers. A question
// is fluent when its last three answers were right and each came within the threshold (the setting
// "history.fluentMs", 3000 ms by default).
#pragma once
#include <cstdint>
#include <vector>

#include "history/answer_history.h"

namespace history {

enum class Fluency : uint8_t {
  NotAsked,  // no answer yet (since the last reset)
  Learning,  // a wrong answer among the last three, or fewer than three answers so far
  Slow,      // the last three right, one of them over the threshold
  Fluent,    // the last three right, each within the threshold
};

inline constexpr int kFluencyAnswers = 3;
inline constexpr int64_t kDefaultFluentMs = 3000;

// `newestFirst`: the question's latest answers, newest first; only the first three count.
Fluency JudgeFluency(const std::vector<PastAnswer>& newestFirst, int64_t thresholdMs);

// The setting "history.fluentMs"; a value below 1 ms reads as the default.
int64_t FluentThresholdMs();

}  // namespace history
