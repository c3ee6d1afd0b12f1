// Laying out and drawing the 31-language gallery (the languages panel's 32 lines, 32 px, wrapped at
// 940 px) into a 1080 x 1920 frame, from cold caches (before each pass every font closed, every family
// look-up and width forgotten; ICU's line breaker and fontconfig's configuration stay loaded) and from
// warm ones (fonts open, widths and glyphs cached, layouts made anew), beside
// drawing the same 32 lines as pictures rendered beforehand. The *VsPictures benchmarks time both in
// each iteration and report `ratio` = text time / picture time, a figure that does not depend on the
// machine's speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/render/text/font_cache.h"
#include "engine/render/text/text_block.h"
#include "scene/i18n_scene.h"
#include "demo/language_gallery.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kFrameWidth = 1080, kFrameHeight = 1920;
constexpr float kRowHeight = 53;

std::vector<std::string> GalleryLines() {
  std::vector<std::string> out;
  for (const auto& l : app::LanguageGalleryLines(app::ShippedTranslationFile())) out.push_back(l.text);
  out.push_back(app::MixedArabicEquationLine());
  return out;
}

// Tints the coverage of `p` into the frame at (x, y), as the renderer does for a text picture.
void Blit(Picture& frame, const Picture& p, int x0, int y0) {
  auto& dst = frame.pixels();
  const auto& src = p.pixels();
  for (int y = 0; y < p.height(); ++y) {
    int ty = y0 + y;
    if (ty < 0 || ty >= frame.height()) continue;
    for (int x = 0; x < p.width(); ++x) {
      int tx = x0 + x;
      if (tx < 0 || tx >= frame.width()) continue;
      unsigned a = src[(static_cast<size_t>(y) * p.width() + x) * 4 + 3];
      uint8_t* d = &dst[(static_cast<size_t>(ty) * frame.width() + tx) * 4];
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((d[c] * (255 - a) + 30 * a) / 255);
    }
  }
}

struct Gallery {
  std::vector<std::string> lines = GalleryLines();
  Picture frame{kFrameWidth, kFrameHeight, Rgba{255, 255, 255, 255}};
  std::vector<PicturePtr> pictures;

  static TextStyle Style() {
    TextStyle s;
    s.pixelSize = 32;
    return s;
  }
  // Lays out and draws every line; returns how many lines drew.
  int DrawText() {
    int drawn = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      TextBlock block = LayoutText(lines[i], Style(), 940);
      PicturePtr p = RasterizeText(block);
      if (!p) continue;
      int x = 70 + (block.column == 2 ? 940 - static_cast<int>(block.width) : 0);
      Blit(frame, *p, x, 100 + static_cast<int>(kRowHeight * static_cast<float>(i)));
      ++drawn;
    }
    return drawn;
  }
  void Prerender() {
    pictures.clear();
    for (const std::string& l : lines) pictures.push_back(RasterizeText(LayoutText(l, Style(), 940)));
  }
  void DrawPictures() {
    for (size_t i = 0; i < pictures.size(); ++i) {
      if (pictures[i]) Blit(frame, *pictures[i], 70, 100 + static_cast<int>(kRowHeight * static_cast<float>(i)));
    }
  }
};

template <class F>
double Seconds(F&& f) {
  auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Cool() { text::FontCache::Instance().CloseAll(); }

void BM_GalleryCold(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) {
    state.PauseTiming();
    Cool();
    state.ResumeTiming();
    benchmark::DoNotOptimize(g.DrawText());
  }
}

void BM_GalleryWarm(benchmark::State& state) {
  Gallery g;
  g.DrawText();
  for (auto _ : state) benchmark::DoNotOptimize(g.DrawText());
}

void BM_PrerenderedPictures(benchmark::State& state) {
  Gallery g;
  g.Prerender();
  for (auto _ : state) {
    g.DrawPictures();
    benchmark::DoNotOptimize(g.frame.pixels().data());
  }
}

void BM_GalleryColdVsPictures(benchmark::State& state) {
  Gallery g;
  g.Prerender();
  double text = 0, pictures = 0;
  for (auto _ : state) {
    Cool();
    text += Seconds([&] { benchmark::DoNotOptimize(g.DrawText()); });
    pictures += Seconds([&] { g.DrawPictures(); });
  }
  state.counters["ratio"] = text / pictures;
}

void BM_GalleryWarmVsPictures(benchmark::State& state) {
  Gallery g;
  g.Prerender();
  double text = 0, pictures = 0;
  for (auto _ : state) {
    text += Seconds([&] { benchmark::DoNotOptimize(g.DrawText()); });
    pictures += Seconds([&] { g.DrawPictures(); });
  }
  state.counters["ratio"] = text / pictures;
}

BENCHMARK(BM_GalleryCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrerenderedPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryColdVsPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryWarmVsPictures)->Unit(benchmark::kMillisecond);

}  // namespace
