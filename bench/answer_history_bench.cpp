// The answer history's costs beside baselines of the same run: queuing one answer on the main thread
// against a plain changed frame of the gallery (drawn in full); the whole grid's query (169 questions,
// the latest three answers each, and their fluency) over a history of 100 000 answers against reading
// one full profile file through the profile store; and the file's size per 10 000 answers (a counter).
// Files go to /dev/shm when it exists, so that the disk's flush latency does not swamp the figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "core/user_format.h"
#include "engine/runtime/log.h"
#include "history/answer_history.h"
#include "history/fluency.h"
#include "storage/save_manager.h"

namespace {

using Dir = bench::ScratchDir;

history::JudgedAnswer Answer(std::mt19937& rng, const char* profile) {
  history::JudgedAnswer r;
  r.profile = profile;
  r.mode = static_cast<int32_t>(rng() % 2);
  r.a = static_cast<int32_t>(rng() % 13);
  r.b = static_cast<int32_t>(rng() % 13);
  r.correct = rng() % 4 != 0;
  r.given = r.correct ? r.a * r.b : r.a * r.b + 1;
  r.kind = rng() % 2 ? history::Kind::Lesson : history::Kind::Test;
  r.ms = 500 + static_cast<int64_t>(rng() % 6000);
  r.at = std::chrono::system_clock::now();
  return r;
}

// A history of `count` answers of five profiles, written and closed.
void Fill(const std::string& file, int count) {
  std::mt19937 rng(7);
  const char* profiles[] = {"DefaultUser", "User_2", "User_3", "User_4", "User_5"};
  history::AnswerHistory h(file);
  for (int i = 0; i < count; ++i) h.Record(Answer(rng, profiles[i % 5]));
}

void BM_PlainChangedFrame(benchmark::State& state) { bench::PlainChangedFrames(state); }
BENCHMARK(BM_PlainChangedFrame)->Unit(benchmark::kMicrosecond);

// The main thread's share of one answer: the value handed to the worker's queue.
void BM_QueueAnswer(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  Dir dir;
  auto h = std::make_unique<history::AnswerHistory>(dir.path + "/history.sqlite3");  // closed after the timing
  h->WaitForPendingWrites();
  std::mt19937 rng(3);
  const history::JudgedAnswer answer = Answer(rng, "DefaultUser");
  int64_t n = 0;
  for (auto _ : state) {
    h->Record(answer);
    // Now and then the queue is let drain, as between the answers of a lesson.
    if (++n % 256 == 0) {
      state.PauseTiming();
      h->WaitForPendingWrites();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_QueueAnswer)->Unit(benchmark::kMicrosecond);

void BM_GridQuery100k(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  Dir dir;
  const std::string file = dir.path + "/history.sqlite3";
  Fill(file, 100000);
  history::AnswerHistory h(file);
  h.WaitForPendingWrites();
  std::vector<history::Question> questions;
  for (int r = 0; r < 13; ++r)
    for (int c = 0; c < 13; ++c) questions.push_back({r, c});
  for (auto _ : state) {
    auto answers = h.LastAnswers("DefaultUser", 1, questions, history::kFluencyAnswers);
    int fluent = 0;
    for (const auto& a : answers)
      fluent += history::JudgeFluency(a, history::kDefaultFluentMs) == history::Fluency::Fluent;
    benchmark::DoNotOptimize(fluent);
  }
}
BENCHMARK(BM_GridQuery100k)->Unit(benchmark::kMicrosecond);

// Baseline of the grid: reading one full profile (every cell a level) through the profile store.
void BM_ReadProfileFile(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  Dir dir;
  SaveManager<User> store(dir.path);
  User u;
  u.nick = "DefaultUser";
  u.mode = 1;
  u.multiplicationSeries = IntMatrix(301, 301);
  u.divisionSeries = IntMatrix(301, 301);
  std::mt19937 rng(1);
  for (auto* m : {&*u.multiplicationSeries, &*u.divisionSeries})
    for (int32_t& c : m->cells()) c = static_cast<int32_t>(rng() % 6);
  store.SaveSync("DefaultUser", u);
  for (auto _ : state) {
    bool ok = false;
    User read = store.Load("DefaultUser", ok);
    benchmark::DoNotOptimize(read.mode);
  }
}
BENCHMARK(BM_ReadProfileFile)->Unit(benchmark::kMicrosecond);

// The file's size (database and log, after closing) per 10 000 answers.
void BM_FileSizePer10000(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  double bytes = 0;
  for (auto _ : state) {
    Dir dir;
    const std::string file = dir.path + "/history.sqlite3";
    Fill(file, 10000);
    std::error_code ec;
    bytes = static_cast<double>(std::filesystem::file_size(file, ec));
    if (std::filesystem::exists(file + "-wal"))
      bytes += static_cast<double>(std::filesystem::file_size(file + "-wal", ec));
  }
  state.counters["bytes"] = bytes;
}
BENCHMARK(BM_FileSizePer10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
