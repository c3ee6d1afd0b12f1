// Question pool and offered answers of App.
//
// Where the settings or the stored levels leave nothing to ask, nothing waits and nothing is read past
// a list: the pool stays empty (StartLearn/StartTest and CreateQuestion return false), and a product
// range too narrow for enough wrong answers gives fewer offered answers (CreateAnswers returns false).
// Each case writes one warning line so that support can see why a screen had nothing to show.
#include <algorithm>
#include <chrono>
#include <string>

#include "core/app.h"
#include "engine/runtime/log.h"
#include "engine/runtime/random.h"

namespace {

// Factor values index the series matrices, so only 0 to MAX_FACTOR_NUMBERS can be a question. Keeping
// loops inside that range also keeps a damaged profile from looping over billions of values.
int32_t ClampFactor(int32_t value) { return std::clamp(value, int32_t{0}, App::MAX_FACTOR_NUMBERS); }

int64_t Times(int32_t a, int32_t b) { return static_cast<int64_t>(a) * b; }

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// --- filtering ---

void App::FilterOperations(Mode mode) {
  const User& p = currentUserProfile;
  const IntMatrix* series = nullptr;
  if (mode == Mode::MULTIPLICATION) {
    if (p.multiplicationSeries) series = &*p.multiplicationSeries;
  } else if (p.divisionSeries) {
    series = &*p.divisionSeries;
  }
  const int64_t from = p.additionalRange ? p.productRangeFrom : 1;
  const int64_t to = p.additionalRange ? p.productRangeTo : MAX_RANGE;
  // Summed wide: a damaged matrix could otherwise overflow the 32-bit sum.
  int64_t sum = m_lesson.currentSeriesSum;
  for (int32_t i = ClampFactor(p.factorAMinValue), iMax = ClampFactor(p.factorAMaxValue); i <= iMax; ++i) {
    for (int32_t j = ClampFactor(p.factorBMinValue), jMax = ClampFactor(p.factorBMaxValue); j <= jMax; ++j) {
      if (mode == Mode::DIVISION && j == 0) continue;  // no division by zero
      const int64_t product = Times(i, j);
      if (product < from || product > to) continue;
      m_lesson.availableOperations.emplace_back(i, j);
      if (series) sum += series->Get(i, j);
    }
  }
  m_lesson.currentSeriesSum = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool App::ProductInRange(int32_t x, int32_t y) const {
  const int64_t p = Times(x, y);
  if (p == m_lesson.product) return false;
  const User& u = currentUserProfile;
  if (u.additionalRange) return u.productRangeFrom <= p && p <= u.productRangeTo;
  return 1 <= p && p <= MAX_RANGE;
}

bool App::CheckIfRangeIsValid(int32_t productFrom, int32_t productTo, int32_t factorAMinValue, int32_t factorAMaxValue,
                              int32_t factorBMinValue, int32_t factorBMaxValue) {
  return Times(factorAMinValue, factorBMinValue) <= productTo && productFrom <= productTo &&
         factorAMinValue <= factorAMaxValue && factorBMinValue <= factorBMaxValue &&
         Times(factorAMaxValue, factorBMaxValue) >= productFrom;
}

int32_t App::GetFactorValue(FactorType factorType, RangeValueType rangeValueType) const {
  const User& u = currentUserProfile;
  const bool min = rangeValueType == RangeValueType::Min;
  switch (factorType) {
    case FactorType::A: return min ? u.factorAMinValue : u.factorAMaxValue;
    case FactorType::B: return min ? u.factorBMinValue : u.factorBMaxValue;
  }
  engine::Debug::LogError("Argument out of range (parameter 'factorType', value " +
                          std::to_string(static_cast<int32_t>(factorType)) +
                          "): Unrecognized value of the FactorType enumeration in GetFactorValue method.");
  return 0;
}

// --- starting and taking questions ---

bool App::StartPool() {
  m_lesson._questionPool.clear();
  m_lesson._questionPool =
      m_lesson._generator.GenerateSegregatedQuestionList(m_lesson.availableOperations, GetCurrentSeriesType());
  m_lesson.testAnswers.clear();
  m_lesson.questionsCounter = 0;
  m_lesson.correctAnswers = 0;
  m_lesson.wrongAnswers = 0;
  if (m_lesson._questionPool.empty()) {
    engine::Debug::LogWarning(m_lesson.availableOperations.empty()
                                  ? "No questions to ask: the settings allow none"
                                  : "No questions to ask: no allowed question has a series level from 0 to 5");
    return false;
  }
  return true;
}

bool App::StartLearn() { return StartPool(); }

bool App::StartTest() { return StartPool(); }

void App::CreateRandom() {
  // A run given its seed draws the offered answers from it too, so that it repeats as a whole.
  if (engine::Random::Repeatable()) return CreateRandom(engine::Random::NextU32());
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  CreateRandom(static_cast<uint32_t>(now ^ (now >> 32)));
}

void App::CreateRandom(uint32_t seed) { m_lesson.random = SeededRandom(seed); }

bool App::CreateQuestion(bool /*isLearning*/) {
  if (m_lesson._questionPool.empty()) {
    engine::Debug::LogWarning("No questions to ask: the question pool is empty");
    return false;
  }
  m_lesson.currentOperation = m_lesson._questionPool.front();
  m_lesson.firstFactor = m_lesson.currentOperation.firstFactor;
  m_lesson.secondFactor = m_lesson.currentOperation.secondFactor;
  m_lesson.product = static_cast<int32_t>(Times(m_lesson.firstFactor, m_lesson.secondFactor));
  m_lesson._questionPool.erase(m_lesson._questionPool.begin());
  return true;
}

// --- offered answers ---

bool App::CreateAnswers(int32_t count) {
  m_lesson.availableAnswers.clear();
  // A count below zero asks for no wrong answer, as zero does (and keeps n - 1 from overflowing).
  count = std::max(count, int32_t{0});
  if (currentUserProfile.mode != 0) {
    m_lesson.availableAnswers.push_back(m_lesson.product);
    ResultAnswers(count);
  } else {
    m_lesson.availableAnswers.push_back(m_lesson.firstFactor);
    std::vector<int32_t> range;
    for (int32_t v = ClampFactor(currentUserProfile.factorAMinValue),
                 vMax = ClampFactor(currentUserProfile.factorAMaxValue);
         v <= vMax; ++v)
      range.push_back(v);
    Answer(range, count - 1, m_lesson.firstFactor);
  }
  if (static_cast<int32_t>(m_lesson.availableAnswers.size()) < count) {
    engine::Debug::LogWarning("Not enough answers to offer: " + std::to_string(m_lesson.availableAnswers.size()) +
                              " of " + std::to_string(count));
    return false;
  }
  return true;
}

void App::ResultAnswers(int32_t n) {
  const int32_t a = m_lesson.firstFactor;
  const int32_t b = m_lesson.secondFactor;
  m_lesson.tempAnswers.clear();
  const int32_t k = (a == b || a == 0 || b == 0) ? 4 : 3;
  for (int32_t d = 1; d < k; ++d) {
    if (ProductInRange(a - d, b)) m_lesson.tempAnswers.push_back((a - d) * b);
    if (ProductInRange(a + d, b)) m_lesson.tempAnswers.push_back((a + d) * b);
    if (ProductInRange(b - d, a)) m_lesson.tempAnswers.push_back((b - d) * a);
    if (ProductInRange(b + d, a)) m_lesson.tempAnswers.push_back((b + d) * a);
  }
  // Drop repeats, keeping the first of each.
  std::vector<int32_t> unique;
  for (int32_t v : m_lesson.tempAnswers)
    if (!Contains(unique, v)) unique.push_back(v);
  m_lesson.tempAnswers = std::move(unique);

  const int32_t wanted = std::max(n - 1, 0);
  if (static_cast<int32_t>(m_lesson.tempAnswers.size()) < wanted) {
    const User& u = currentUserProfile;
    // The allowed products, kept inside the limits the product inputs accept.
    const int32_t from = std::max(u.additionalRange ? u.productRangeFrom : 1, MIN_RANGE);
    const int32_t to = std::min(u.additionalRange ? u.productRangeTo : MAX_RANGE, MAX_RANGE);
    std::vector<int32_t> fill;
    if (from <= to) fill.reserve(static_cast<std::size_t>(to - from + 1));
    for (int32_t v = from; v <= to; ++v)
      if (v != m_lesson.product && !Contains(m_lesson.tempAnswers, v)) fill.push_back(v);
    Shuffle(fill, m_lesson.random, static_cast<int32_t>(fill.size()));
    for (std::size_t i = 0; i < fill.size() && static_cast<int32_t>(m_lesson.tempAnswers.size()) < n; ++i)
      m_lesson.tempAnswers.push_back(fill[i]);
  }
  Shuffle(m_lesson.tempAnswers, m_lesson.random, static_cast<int32_t>(m_lesson.tempAnswers.size()));
  const int32_t take = std::min(wanted, static_cast<int32_t>(m_lesson.tempAnswers.size()));
  m_lesson.availableAnswers.insert(m_lesson.availableAnswers.end(), m_lesson.tempAnswers.begin(),
                                   m_lesson.tempAnswers.begin() + take);
  Shuffle(m_lesson.availableAnswers, m_lesson.random, n);
}

void App::Answer(const std::vector<int32_t>& range, int32_t m, int32_t correctAnswer) {
  m = std::max(m, 0);
  std::vector<int32_t> s(range);
  std::sort(s.begin(), s.end());
  for (int32_t a = 1; s.size() < 4; ++a)
    if (!Contains(s, a)) s.push_back(a);
  std::sort(s.begin(), s.end());

  const auto found = std::find(s.begin(), s.end(), correctAnswer);
  const int64_t i = found == s.end() ? -1 : found - s.begin();
  std::vector<int32_t> c;
  for (int64_t offset : {-1, 1, -2, 2}) {
    const int64_t at = i + offset;
    if (at >= 0 && at < static_cast<int64_t>(s.size())) c.push_back(s[static_cast<std::size_t>(at)]);
  }
  if (static_cast<int32_t>(c.size()) < m) {
    std::erase_if(s, [&](int32_t v) { return v == correctAnswer || Contains(c, v); });
    Shuffle(s, m_lesson.random, static_cast<int32_t>(s.size()));
    const std::size_t more = std::min(static_cast<std::size_t>(m) - c.size(), s.size());
    c.insert(c.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(more));
  }
  Shuffle(c, m_lesson.random, m);
  const int32_t take = std::min(m, static_cast<int32_t>(c.size()));
  m_lesson.availableAnswers.insert(m_lesson.availableAnswers.end(), c.begin(), c.begin() + take);
  Shuffle(m_lesson.availableAnswers, m_lesson.random, static_cast<int32_t>(m_lesson.availableAnswers.size()));
}

void App::Shuffle(std::vector<int32_t>& array, SeededRandom& rnd, int32_t length) {
  const int32_t count = static_cast<int32_t>(array.size());
  length = std::min(length, count);
  for (int32_t i = 0; i < length; ++i) Swap(array, i, rnd.Next(i, count));
}
