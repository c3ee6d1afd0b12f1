// Answer evaluation and progress of App.
#include <cmath>
#include <string>

#include "core/app.h"
#include "engine/runtime/log.h"

namespace {

// Rounds to a whole number, halves to the even neighbour, independent of the FPU rounding mode.
double RoundHalfToEven(double v) {
  // Floor keeps diff between 0 and 1 for negative input too. A tie goes to the even side: 2.5
  // gives 2, 3.5 gives 4.
  const double down = std::floor(v);
  const double diff = v - down;
  if (diff > 0.5) return down + 1;
  if (diff < 0.5) return down;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

}  // namespace

// The reference points into the current profile, so a level written through it is part of what
// Save stores.
IntMatrix& App::GetCurrentSeriesType() {
  User& u = currentUserProfile;
  if (u.mode == static_cast<int32_t>(Mode::DIVISION) && u.divisionSeries) return *u.divisionSeries;
  if (u.mode == static_cast<int32_t>(Mode::MULTIPLICATION) && u.multiplicationSeries) return *u.multiplicationSeries;
  // Emptied again on each such call, so that nothing a caller left in it survives; its missing
  // cells make RaiseCurrentCell and LowerCurrentCell do nothing.
  m_noSeries = IntMatrix();
  return m_noSeries;
}

std::string App::AnswerText(const std::string& given) const {
  if (currentUserProfile.mode != 0)
    return std::to_string(m_lesson.firstFactor) + " x " + std::to_string(m_lesson.secondFactor) + " = " + given;
  return std::to_string(m_lesson.product) + " : " + std::to_string(m_lesson.secondFactor) + " = " + given;
}

bool App::IsRight(int64_t answer) const {
  if (currentUserProfile.mode != 0) return answer == static_cast<int64_t>(m_lesson.firstFactor) * m_lesson.secondFactor;
  // Multiplying back avoids a division, which would drop a remainder or fail on a zero factor: for
  // 56 : 8 the answer 7 gives 7 * 8 = 56. The 64-bit answer keeps the multiplication from
  // overflowing.
  return answer * m_lesson.secondFactor == m_lesson.product;
}

void App::RaiseCurrentCell() {
  IntMatrix& series = GetCurrentSeriesType();
  if (!series.Contains(m_lesson.firstFactor, m_lesson.secondFactor)) return;
  int32_t& cell = series(m_lesson.firstFactor, m_lesson.secondFactor);
  // A level stops rising at 5. The sum moves only together with the cell, so GetProgress can use
  // it without adding up the matrix again.
  if (cell <= 4) {
    cell += 1;
    if (m_lesson.currentSeriesSum < INT32_MAX) m_lesson.currentSeriesSum += 1;
  }
}

void App::LowerCurrentCell() {
  IntMatrix& series = GetCurrentSeriesType();
  if (!series.Contains(m_lesson.firstFactor, m_lesson.secondFactor)) return;
  int32_t& cell = series(m_lesson.firstFactor, m_lesson.secondFactor);
  if (cell >= 1) {
    cell -= 1;
    if (m_lesson.currentSeriesSum > INT32_MIN) m_lesson.currentSeriesSum -= 1;
  }
}

// The index is used unchecked; CheckAnswer has tested it before calling.
void App::CreateAnswerEntry(bool wasCorrect, int32_t index) {
  m_lesson.testAnswers.push_back(
      ::Answer{AnswerText(std::to_string(m_lesson.availableAnswers[static_cast<std::size_t>(index)])), wasCorrect});
}

// Without assignPoints this only judges, though a right answer still replaces learnAnswer. A wrong
// answer leaves questionsCounter alone, even with points.
bool App::CheckAnswer(int32_t index, bool assignPoints, bool increaseOperation) {
  if (index < 0 || index >= static_cast<int32_t>(m_lesson.availableAnswers.size())) {
    engine::Debug::LogWarning("No offered answer at position " + std::to_string(index));
    return false;
  }
  const int32_t v = m_lesson.availableAnswers[static_cast<std::size_t>(index)];
  if (IsRight(v)) {
    m_lesson.learnAnswer = AnswerText(std::to_string(v));
    if (!assignPoints) return true;
    CreateAnswerEntry(true, index);
    m_lesson.correctAnswers += 1;
    m_lesson.questionsCounter += 1;
    if (increaseOperation) RaiseCurrentCell();
    return true;
  }
  if (!assignPoints) return false;
  CreateAnswerEntry(false, index);
  m_lesson.wrongAnswers += 1;
  if (increaseOperation) LowerCurrentCell();
  return false;
}

void App::CheckTestAnswer(int32_t answerIndex) {
  // A refused index is no answer, so it does not count a question either.
  const bool offered = answerIndex >= 0 && answerIndex < static_cast<int32_t>(m_lesson.availableAnswers.size());
  // CheckAnswer has already counted a right answer, so only a wrong one is added here. The last
  // argument is false because tests leave the series levels unchanged.
  if (!CheckAnswer(answerIndex, true, false) && offered) m_lesson.questionsCounter += 1;
}

// A wrong answer lowers the level but does not advance questionsCounter. Unlike in CheckAnswer,
// learnAnswer takes the given text even when it is wrong.
bool App::CheckLearnWrittenAnswer(int32_t answer) {
  if (answer == -1) return false;
  const std::string text = AnswerText(std::to_string(answer));
  const bool right = IsRight(answer);
  if (right) {
    m_lesson.correctAnswers += 1;
    m_lesson.questionsCounter += 1;
    RaiseCurrentCell();
  } else {
    m_lesson.wrongAnswers += 1;
    LowerCurrentCell();
  }
  m_lesson.testAnswers.push_back(::Answer{text, right});
  m_lesson.learnAnswer = text;
  return right;
}

void App::CheckTestWrittenAnswer(int32_t answer) {
  // Counted before judging, so a question without an answer counts too; it is listed as "7 x 8 =
  // ?" and adds to the wrong answers.
  m_lesson.questionsCounter += 1;
  const bool right = answer != -1 && IsRight(answer);
  const std::string text = AnswerText(answer == -1 ? std::string("?") : std::to_string(answer));
  if (right) m_lesson.correctAnswers += 1;
  else m_lesson.wrongAnswers += 1;
  m_lesson.testAnswers.push_back(::Answer{text, right});
}

double App::GetProgress() const {
  if (m_lesson.availableOperations.empty()) return 0;
  // Times 0.2 turns levels into shares of level 5: 4 questions with level sum 10 give 2, then 2 /
  // 4 = 0.5, so 50 percent.
  double x = m_lesson.currentSeriesSum * 0.2;
  if (x != 0) x = x / static_cast<double>(m_lesson.availableOperations.size());
  double y = RoundHalfToEven(x * 100);
  y = y / 100;
  return y * 100;
}

void App::CheckProgress() {
  // Reaching the percentage exactly is enough: a new profile, set to 50, switches at a progress of
  // 50. A setting of 0 is met even by an empty pool.
  m_lesson.learnWrittenAnswer = GetProgress() >= static_cast<double>(currentUserProfile.learnWrittenAnswer);
}

int32_t App::GetProgressStars(int32_t percent) const { return percent / 10; }

void App::GetStarsQuantity(float& fullStars, float& halfStars) const {
  // The number of right answers that earn one star, remainder dropped: 20 judged answers give 4,
  // so 15 right make 3.75, shown as 3 full stars and a half.
  const int32_t g = (m_lesson.correctAnswers + m_lesson.wrongAnswers) / 5;
  if (g == 0) {  // fewer than 5 answers: no test was finished
    fullStars = 0;
    halfStars = 0;
    return;
  }
  const float s = static_cast<float>(m_lesson.correctAnswers) / static_cast<float>(g);
  fullStars = std::floor(s);
  const float f = s - fullStars;
  halfStars = f >= 0.5f ? 1.0f : f;
  // The dropped remainder can lift a test with mistakes to exactly 5: 20 right and 4 wrong give 20
  // / 4. That result becomes four and a half.
  if (m_lesson.wrongAnswers > 0 && fullStars == 5) {
    fullStars = 4;
    halfStars = 1;
  }
}
