// Picks the ten questions of a lesson or test from the allowed questions, the least learned first, and
// shuffles them. Draws come from the engine's shared source (engine::Random), so a test seeds them with
// engine::Random::InitState.
//
// A question is sorted into one bucket per series level 0 to 5, read from the series matrix passed with
// the call (the current mode's matrix of the current profile). A cell outside the matrix reads as
// level 0; a level outside 0 to 5 puts the question in no bucket.
//
// Generation always ends: when every bucket is empty even right after refilling them (no question at
// all, or every level outside 0 to 5) the pool is left empty instead of waiting for a question. So the
// pool holds either POOL_SIZE questions or none.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/int_matrix.h"
#include "core/operations.h"

class OperationPoolGenerator {
 public:
  static constexpr int POOL_SIZE = 10;
  static constexpr int BUCKETS = 6;  // one per series level 0 to MAX_SERIES

  // Builds the pool from avOpertions, whose levels are read from series, and returns it (the
  // generator's own list, valid until the next generation). series is read only during the call.
  std::vector<Operations>& GenerateSegregatedQuestionList(const std::vector<Operations>& avOpertions,
                                                          const IntMatrix& series);

  // Shuffles ts in place with the shared source.
  static void Shuffle(std::vector<Operations>& ts);

  const std::vector<Operations>& pool() const { return _pool; }

 private:
  void Clear();
  void FillSeriesList(const std::vector<Operations>& avOperations);
  // The next question, or nothing when no question can be picked at all.
  std::optional<Operations> PickQuestion();

  std::vector<Operations> _pool;
  std::vector<Operations> _allList;
  std::array<std::vector<Operations>, BUCKETS> _seriesList;
  const IntMatrix* m_series = nullptr;  // set for the duration of one generation
};
