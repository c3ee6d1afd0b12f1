// One line of the answer list shown after a test or a lesson.
#pragma once
#include <string>

struct Answer {
  std::string answerText;  // the question with the given answer filled in, e.g. "7 x 8 = 54"
  bool isCorrect = false;

  bool operator==(const Answer&) const = default;
};
