#include "core/operation_pool_generator.h"

#include <utility>

#include "engine/runtime/random.h"

std::vector<Operations>& OperationPoolGenerator::GenerateSegregatedQuestionList(const std::vector<Operations>& avOpertions,
                                                                                const IntMatrix& series) {
  m_series = &series;
  Clear();
  _allList.assign(avOpertions.begin(), avOpertions.end());
  FillSeriesList(_allList);
  for (int n = 0; n < POOL_SIZE; ++n) {
    std::optional<Operations> question = PickQuestion();
    if (!question) break;  // nothing can be picked, not even after a refill
    _pool.push_back(*question);
  }
  Shuffle(_pool);
  m_series = nullptr;
  return _pool;
}

void OperationPoolGenerator::Shuffle(std::vector<Operations>& ts) {
  const int n = static_cast<int>(ts.size());
  if (n <= 1) return;
  for (int i = 1; i < n; ++i) {
    const int k = engine::Random::Range(i - 1, n);
    std::swap(ts[static_cast<std::size_t>(i - 1)], ts[static_cast<std::size_t>(k)]);
  }
}

void OperationPoolGenerator::Clear() {
  _allList.clear();
  _pool.clear();
  for (auto& bucket : _seriesList) bucket.clear();
}

void OperationPoolGenerator::FillSeriesList(const std::vector<Operations>& avOperations) {
  // One pass gives each bucket the questions of its level in list order, as one pass per level would.
  static const IntMatrix kNoSeries;
  const IntMatrix& series = m_series ? *m_series : kNoSeries;
  for (const Operations& op : avOperations) {
    const int32_t level = series.Get(op.firstFactor, op.secondFactor);
    if (level >= 0 && level < BUCKETS) _seriesList[static_cast<std::size_t>(level)].push_back(op);
  }
}

std::optional<Operations> OperationPoolGenerator::PickQuestion() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (auto& bucket : _seriesList) {
      if (bucket.empty()) continue;
      const int k = engine::Random::Range(0, static_cast<int>(bucket.size()));
      Operations picked = bucket[static_cast<std::size_t>(k)];
      bucket.erase(bucket.begin() + k);
      return picked;
    }
    // Every question has been used once: start over. A second empty round means there is none.
    FillSeriesList(_allList);
  }
  return std::nullopt;
}
