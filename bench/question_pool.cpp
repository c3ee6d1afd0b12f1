// Costs of the question pool over the widest settings (factors 0 to 300 both, products from 0: 90,601
// questions) and of the offered answers' widest fallback (0 x 0 with products 0 to 90000: 90,000
// candidate values), each beside a plain pass over an array of the same size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "core/app.h"
#include "core/operation_pool_generator.h"
#include "engine/runtime/random.h"

namespace {

// Both factors run from 0 to 300 inclusive, 301 values each, so this counts ordered pairs: 2 x 3
// and 3 x 2 are two questions.
constexpr int kPairs = 301 * 301;
// 0 to 90000 holds 90,001 values; without 0, the right answer to 0 x 0, 90,000 are left.
constexpr int kFallback = 90000;

// factorMax bounds both factors while the product range stays full, so 0 leaves a single pair but
// still the widest range of products.
User WidestProfile(int32_t factorMax) {
  User u;
  u.nick = "DefaultUser";
  u.mode = static_cast<int32_t>(Mode::MULTIPLICATION);
  u.additionalRange = true;
  u.productRangeFrom = 0;
  u.productRangeTo = App::MAX_RANGE;
  u.factorAMinValue = 0;
  u.factorAMaxValue = factorMax;
  u.factorBMinValue = 0;
  u.factorBMaxValue = factorMax;
  // BM_GenerateSegregatedQuestionList dereferences this matrix, so it has to be set here.
  u.multiplicationSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  u.divisionSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  return u;
}

void PlainPass(benchmark::State& state, int size) {
  std::vector<int32_t> values(static_cast<std::size_t>(size));
  std::iota(values.begin(), values.end(), 0);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t v : values) {
      sum += v;
      // Keeping every partial sum observable stops the compiler from folding the loop into a
      // formula or adding several elements at once.
      benchmark::DoNotOptimize(sum);
    }
  }
}

void BM_PlainPass_90601(benchmark::State& state) { PlainPass(state, kPairs); }
void BM_PlainPass_90000(benchmark::State& state) { PlainPass(state, kFallback); }

void BM_FilterAvailabeOperations(benchmark::State& state) {
  App app;
  app.GetCurrentUserProfile() = WidestProfile(App::MAX_FACTOR_NUMBERS);
  for (auto _ : state) {
    app.FilterAvailabeOperations();
    benchmark::DoNotOptimize(app.GetAvailableOperations().data());
  }
  // Checked after the loop, so it adds nothing to the timing; questions piling up from pass to
  // pass would fail it too.
  if (app.GetAvailableOperations().size() != kPairs) state.SkipWithError("unexpected question count");
}

void BM_GenerateSegregatedQuestionList(benchmark::State& state) {
  App app;
  app.GetCurrentUserProfile() = WidestProfile(App::MAX_FACTOR_NUMBERS);
  app.FilterAvailabeOperations();
  const std::vector<Operations> questions = app.GetAvailableOperations();
  const IntMatrix& series = *app.GetCurrentUserProfile().multiplicationSeries;
  OperationPoolGenerator generator;
  // Seeded once before the loop: runs are repeatable, while successive passes continue the random
  // sequence.
  engine::Random::InitState(1);
  for (auto _ : state) benchmark::DoNotOptimize(generator.GenerateSegregatedQuestionList(questions, series).data());
}

void BM_CreateAnswersFallback(benchmark::State& state) {
  App app;
  app.GetCurrentUserProfile() = WidestProfile(0);  // the only question is 0 x 0: no neighbour is allowed
  app.FilterAvailabeOperations();
  app.CreateRandom(1);
  for (auto _ : state) {
    // Only CreateAnswers is timed; each pass first gets a fresh question with the clock stopped.
    state.PauseTiming();
    app.StartLearn();
    app.CreateQuestion(true);
    state.ResumeTiming();
    app.CreateAnswers(4);
    benchmark::DoNotOptimize(app.GetAvailableAnswers().data());
  }
}

}  // namespace

// Benchmarks run in registration order, so each plain pass is reported just above the work of its
// size.
BENCHMARK(BM_PlainPass_90601);
BENCHMARK(BM_FilterAvailabeOperations);
BENCHMARK(BM_GenerateSegregatedQuestionList);
BENCHMARK(BM_PlainPass_90000);
BENCHMARK(BM_CreateAnswersFallback);
