// Answer evaluation and progress of App.
#include <cmath>
#include <string>

#include "core/app.h"
#include "engine/runtime/log.h"

namespace {

// Rounds to a whole number, halves to the even neighbour, independent of the FPU rounding mode.
double RoundHalfToEven(double v) {
  const double down = std::floor(v);
  const double diff = v - down;
  if (diff > 0.5) return down + 1;
  if (diff < 0.5) return down;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

}  // namespace

IntMatrix& App::GetCurrentSeriesType() {
  User& u = currentUserProfile;
  if (u.mode == static_cast<int32_t>(Mode::DIVISION) && u.divisionSeries) return *u.divisionSeries;
  if (u.mode == static_cast<int32_t>(Mode::MULTIPLICATION) && u.multiplicationSeries) return *u.multiplicationSeries;
  m_noSeries = IntMatrix();
  return m_noSeries;
}

std::string App::AnswerText(const std::string& given) const {
  if (currentUserProfile.mode != 0)
    return std::to_string(firstFactor) + " x " + std::to_string(secondFactor) + " = " + given;
  return std::to_string(product) + " : " + std::to_string(secondFactor) + " = " + given;
}

bool App::IsRight(int64_t answer) const {
  if (currentUserProfile.mode != 0) return answer == static_cast<int64_t>(firstFactor) * secondFactor;
  return answer * secondFactor == product;
}

void App::RaiseCurrentCell() {
  IntMatrix& series = GetCurrentSeriesType();
  if (!series.Contains(firstFactor, secondFactor)) return;
  int32_t& cell = series(firstFactor, secondFactor);
  if (cell <= 4) {
    cell += 1;
    if (currentSeriesSum < INT32_MAX) currentSeriesSum += 1;
  }
}

void App::LowerCurrentCell() {
  IntMatrix& series = GetCurrentSeriesType();
  if (!series.Contains(firstFactor, secondFactor)) return;
  int32_t& cell = series(firstFactor, secondFactor);
  if (cell >= 1) {
    cell -= 1;
    if (currentSeriesSum > INT32_MIN) currentSeriesSum -= 1;
  }
}

void App::CreateAnswerEntry(bool wasCorrect, int32_t index) {
  testAnswers.push_back(
      ::Answer{AnswerText(std::to_string(availableAnswers[static_cast<std::size_t>(index)])), wasCorrect});
}

bool App::CheckAnswer(int32_t index, bool assignPoints, bool increaseOperation) {
  if (index < 0 || index >= static_cast<int32_t>(availableAnswers.size())) {
    engine::Debug::LogWarning("No offered answer at position " + std::to_string(index));
    return false;
  }
  const int32_t v = availableAnswers[static_cast<std::size_t>(index)];
  if (IsRight(v)) {
    learnAnswer = AnswerText(std::to_string(v));
    if (!assignPoints) return true;
    CreateAnswerEntry(true, index);
    correctAnswers += 1;
    questionsCounter += 1;
    if (increaseOperation) RaiseCurrentCell();
    return true;
  }
  if (!assignPoints) return false;
  CreateAnswerEntry(false, index);
  wrongAnswers += 1;
  if (increaseOperation) LowerCurrentCell();
  return false;
}

void App::CheckTestAnswer(int32_t answerIndex) {
  // A refused index is no answer, so it does not count a question either.
  const bool offered = answerIndex >= 0 && answerIndex < static_cast<int32_t>(availableAnswers.size());
  if (!CheckAnswer(answerIndex, true, false) && offered) questionsCounter += 1;
}

bool App::CheckLearnWrittenAnswer(int32_t answer) {
  if (answer == -1) return false;
  const std::string text = AnswerText(std::to_string(answer));
  const bool right = IsRight(answer);
  if (right) {
    correctAnswers += 1;
    questionsCounter += 1;
    RaiseCurrentCell();
  } else {
    wrongAnswers += 1;
    LowerCurrentCell();
  }
  testAnswers.push_back(::Answer{text, right});
  learnAnswer = text;
  return right;
}

void App::CheckTestWrittenAnswer(int32_t answer) {
  questionsCounter += 1;
  const bool right = answer != -1 && IsRight(answer);
  const std::string text = AnswerText(answer == -1 ? std::string("?") : std::to_string(answer));
  if (right)
    correctAnswers += 1;
  else
    wrongAnswers += 1;
  testAnswers.push_back(::Answer{text, right});
}

double App::GetProgress() const {
  if (availableOperations.empty()) return 0;
  double x = currentSeriesSum * 0.2;
  if (x != 0) x = x / static_cast<double>(availableOperations.size());
  double y = RoundHalfToEven(x * 100);
  y = y / 100;
  return y * 100;
}

void App::CheckProgress() {
  learnWrittenAnswer = GetProgress() >= static_cast<double>(currentUserProfile.learnWrittenAnswer);
}

int32_t App::GetProgressStars(int32_t percent) const { return percent / 10; }

void App::GetStarsQuantity(float& fullStars, float& halfStars) const {
  const int32_t g = (correctAnswers + wrongAnswers) / 5;
  if (g == 0) {  // fewer than 5 answers: no test was finished
    fullStars = 0;
    halfStars = 0;
    return;
  }
  const float s = static_cast<float>(correctAnswers) / static_cast<float>(g);
  fullStars = std::floor(s);
  const float f = s - fullStars;
  halfStars = f >= 0.5f ? 1.0f : f;
  if (wrongAnswers > 0 && fullStars == 5) {
    fullStars = 4;
    halfStars = 1;
  }
}
