// The parents' report over a history of 100 000 answers of one profile and mode, spread over the last
// 14 days: read, computed and drawn as the in-app picture on the page's worker, the frame that then
// shows it on the main thread, and the PDF written, beside a plain changed frame of the gallery in the
// same run (goals: the page under 100 ms, the PDF under 1 s).
// Files go to /dev/shm when it exists, so that the disk's flush latency does not swamp the figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "engine/runtime/log.h"
#include "history/answer_history.h"
#include "history/fluency.h"
#include "report/report_data.h"
#include "report/report_drawing.h"
#include "report/report_texts.h"
#include "ui/settings/parents_report.h"

namespace {

constexpr int kAnswers = 100000;
constexpr int kPageWidth = 1000;  // the in-app picture's width, as the parents' page draws it

// A scratch folder with a history of kAnswers answers, made once for the whole run.
const std::string& HistoryFile() {
  static const std::string file = [] {
    const std::string path = bench::MakeScratchDir() + "/history.sqlite3";
    std::mt19937 rng(11);
    const auto now = std::chrono::system_clock::now();
    history::AnswerHistory h(path);
    for (int i = 0; i < kAnswers; ++i) {
      history::JudgedAnswer r;
      r.profile = "DefaultUser";
      r.mode = 1;
      r.a = static_cast<int32_t>(rng() % 13);
      r.b = static_cast<int32_t>(rng() % 13);
      r.correct = rng() % 4 != 0;
      r.given = r.correct ? r.a * r.b : r.a * r.b + 1;
      r.kind = rng() % 3 ? history::Kind::Lesson : history::Kind::Test;
      r.ms = 500 + static_cast<int64_t>(rng() % 6000);
      r.at = now - std::chrono::seconds(static_cast<int64_t>(rng() % (14 * 24 * 3600)));
      h.Record(r);
    }
    std::atexit([] { std::filesystem::remove_all(std::filesystem::path(HistoryFile()).parent_path()); });
    return path;
  }();
  return file;
}

const report::ReportTexts& Texts() {
  static const report::ReportTexts texts = [] {
    report::ReportTexts t;
    std::string error;
    t.Load(std::string(TT_SOURCE_DIR) + "/assets/translations.csv", LanguageCode::EN, error);
    return t;
  }();
  return texts;
}

// The figures through `reader`, as the page's worker and the command line read them.
report::ReportData ReadAndCompute(report::HistoryReader& reader) {
  report::ReportData data;
  std::string error;
  if (!reader.Read("DefaultUser", 1, 14, std::chrono::system_clock::now(), history::FluentThresholdMs(), data, error))
    std::abort();
  return data;
}

void BM_PlainChangedFrame(benchmark::State& state) { bench::PlainChangedFrames(state); }
BENCHMARK(BM_PlainChangedFrame)->Unit(benchmark::kMicrosecond);

// The page's worker when the history changed: read through its open connection, compute, draw, and
// turn cairo's pixels into the picture handed to the main thread.
void BM_ReportPage100k(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  report::HistoryReader reader(HistoryFile());
  ReadAndCompute(reader);  // the connection opened, as after the page's first drawing
  for (auto _ : state) {
    engine::PicturePtr picture = ParentsReport::PictureOf(report::DrawImage(ReadAndCompute(reader), Texts(), kPageWidth));
    benchmark::DoNotOptimize(picture.get());
  }
}
BENCHMARK(BM_ReportPage100k)->Unit(benchmark::kMillisecond);

// The page's first drawing: the connection opened as well.
void BM_ReportPageFirst100k(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  HistoryFile();
  for (auto _ : state) {
    report::HistoryReader reader(HistoryFile());
    engine::PicturePtr picture = ParentsReport::PictureOf(report::DrawImage(ReadAndCompute(reader), Texts(), kPageWidth));
    benchmark::DoNotOptimize(picture.get());
  }
}
BENCHMARK(BM_ReportPageFirst100k)->Unit(benchmark::kMillisecond);

// The main thread's share: the frame that shows a new picture of the report (its texture made anew),
// in the gallery in place of a bar.
void BM_ReportPageMainThread(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  report::HistoryReader reader(HistoryFile());
  const report::ReportImage image = report::DrawImage(ReadAndCompute(reader), Texts(), kPageWidth);
  const engine::PicturePtr pictures[2] = {ParentsReport::PictureOf(image), ParentsReport::PictureOf(image)};
  bench::GalleryBench gallery;
  engine::Image* shown = gallery.bar;
  shown->rectTransform()->sizeDelta = {static_cast<float>(image.width), static_cast<float>(image.height)};
  int frame = 0;
  for (auto _ : state) {
    shown->sprite = pictures[frame++ % 2];
    gallery.Frame();
  }
}
BENCHMARK(BM_ReportPageMainThread)->Unit(benchmark::kMillisecond);

// What `timestables report --out week.pdf` does after its start.
void BM_ReportPdf100k(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  const std::string out = std::filesystem::path(HistoryFile()).parent_path() / "week.pdf";
  for (auto _ : state) {
    std::string error;
    report::HistoryReader reader(HistoryFile());
    if (!report::WritePdf(out, ReadAndCompute(reader), Texts(), error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_ReportPdf100k)->Unit(benchmark::kMillisecond);

}  // namespace
