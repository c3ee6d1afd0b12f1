// What a banner picture download costs and where. The decode and re-encode (PreparePicture) runs on
// the network thread; the main thread only writes the prepared PNG (WritePicture). A picture over the
// banner limits is refused from its header. Compare the three in one run:
//   bench_banner_picture --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/picture.h"
#include "promo/banner_store.h"

namespace {

// A banner of the largest accepted size with some detail, so that its PNG is not trivially small.
const std::vector<uint8_t>& LargestBanner() {
  static const std::vector<uint8_t> png = [] {
    engine::Picture p(promo::BannerStore::kMaxBannerSide, promo::BannerStore::kMaxBannerSide);
    for (int y = 0; y < p.height(); y += 16)
      for (int x = 0; x < p.width(); x += 16)
        p.FillRect(x, y, 16, 16, engine::Rgba{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    return p.EncodePng();
  }();
  return png;
}

// The same bytes with a header that claims 8192 x 8192.
std::vector<uint8_t> Oversized() {
  std::vector<uint8_t> png = LargestBanner();
  for (int i = 0; i < 4; ++i) png[16 + i] = png[20 + i] = uint8_t(8192u >> (24 - 8 * i));
  return png;
}

// Network thread: decode within the limits and re-encode as PNG.
void BM_PrepareLargestBanner(benchmark::State& state) {
  const std::vector<uint8_t>& png = LargestBanner();
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(promo::BannerStore::PreparePicture(png, &error));
  }
}
BENCHMARK(BM_PrepareLargestBanner)->Unit(benchmark::kMillisecond);

// Network thread: an oversized picture is refused before any pixel is decoded.
void BM_RefuseOversizedBanner(benchmark::State& state) {
  const std::vector<uint8_t> png = Oversized();
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(promo::BannerStore::PreparePicture(png, &error));
  }
}
BENCHMARK(BM_RefuseOversizedBanner)->Unit(benchmark::kMillisecond);

// Main thread: what is left there, writing the prepared PNG into the picture store.
void BM_WritePreparedBanner(benchmark::State& state) {
  const std::string dir =
      (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string()) +
      "/tt-bench-banner-" + std::to_string(::getpid());
  std::string error;
  const std::vector<uint8_t> prepared = promo::BannerStore::PreparePicture(LargestBanner(), &error);
  promo::BannerStore store(dir);
  for (auto _ : state) benchmark::DoNotOptimize(store.WritePicture(0, "*", prepared, &error));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WritePreparedBanner)->Unit(benchmark::kMillisecond);

}  // namespace
