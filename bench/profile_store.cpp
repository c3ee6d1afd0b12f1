// The profile store's save and load of a whole profile beside the plain zlib work on the same
// serialised bytes, and libdeflate's whole-buffer gzip beside zlib's. The *VsZlib benchmarks time both
// alternately in each iteration and report `ratio` = store (or libdeflate) time / zlib time, so that the
// figure does not depend on the machine's speed.
// Files go to /dev/shm when it exists, so that the disk's flush latency does not swamp the figures.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/runtime/log.h"
#include "storage/save_manager.h"
#include "core/user_format.h"

namespace {

// Both kinds of profile have the same settings and matrix sizes and differ only in their cells, so
// the gap between the two arguments of a benchmark comes from the cell values alone.
User Profile(bool full) {
  User u;
  u.nick = "DefaultUser";
  u.mode = 1;
  u.productRangeTo = 90000;
  u.productRangeFrom = 1;
  u.timeForAnswer = 15;
  u.maxFactor = 300;
  // One row and column more than maxFactor, so indices run from 0 to 300: 301 x 301 = 90,601 cells
  // per matrix, 181,202 in both.
  u.multiplicationSeries = IntMatrix(301, 301);
  u.divisionSeries = IntMatrix(301, 301);
  if (full) {
    // The fixed seed gives the same cells in each run, so sizes and ratios can be compared between
    // runs. One generator fills both matrices in turn, so the second continues the sequence rather
    // than repeating the first.
    std::mt19937 rng(1);
    for (auto* m : {&*u.multiplicationSeries, &*u.divisionSeries})
      for (int32_t& c : m->cells()) c = static_cast<int32_t>(rng() % 6);
  }
  return u;
}

std::string BenchDir() {
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "tt-bench-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in pattern itself, which is why pattern is the
  // path returned.
  if (!::mkdtemp(pattern.data())) return base.string();
  return pattern;
}

// Prepares outside the timed loops what the benchmarks work on: the profile, its serialised bytes,
// those bytes compressed by zlib, and a saved copy in the store.
struct Fixture {
  explicit Fixture(bool full) : dir(BenchDir()), store(dir), user(Profile(full)) {
    engine::Debug::SetEcho(false);
    bytes = RecordFormat<User>::Serialize(user);
    compressed = ZlibCompress(bytes);
    // BM_Load and BM_LoadVsZlib load this name, so the save must come before their loops.
    store.SaveSync("DefaultUser", user);
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Plain zlib: deflate with the gzip wrapper at the level the store uses.
  static std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& in) {
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after deflateInit2. A buffer
    // of that size lets the single Z_FINISH call below write the whole stream.
    std::vector<uint8_t> out(deflateBound(&zs, in.size()));
    // zlib declares next_in without const but does not write through it. The lengths are zlib's
    // 32-bit uInt, so the input must fit in one.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
  }
  size_t ZlibDecompress() const {
    z_stream zs{};
    inflateInit2(&zs, 15 + 16);
    // The original length is known, so one inflate call has room for all the output. Allocating
    // and zeroing this buffer is part of the timed work, as it is in LibdeflateDecompress.
    std::vector<uint8_t> out(bytes.size());
    zs.next_in = const_cast<Bytef*>(compressed.data());
    zs.avail_in = static_cast<uInt>(compressed.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    inflate(&zs, Z_FINISH);
    size_t n = zs.total_out;
    inflateEnd(&zs);
    return n;
  }

  // libdeflate at the same level, with the gzip wrapper, into buffers of the right size.
  std::vector<uint8_t> LibdeflateCompress() const {
    std::vector<uint8_t> out(libdeflate_gzip_compress_bound(compressor, bytes.size()));
    // The inner call fills the buffer first and returns the bytes used, to which resize then cuts
    // it. It returns 0 if the output does not fit, which would leave the vector empty.
    out.resize(libdeflate_gzip_compress(compressor, bytes.data(), bytes.size(), out.data(), out.size()));
    return out;
  }
  size_t LibdeflateDecompress() const {
    std::vector<uint8_t> out(bytes.size());
    size_t n = 0;
    libdeflate_gzip_decompress(decompressor, compressed.data(), compressed.size(), out.data(), out.size(), &n);
    return n;
  }

  struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
  };
  struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
  };
  // Allocated once per fixture and reused, so libdeflate's timings leave out this set-up, while
  // the zlib methods create and end their z_stream inside each timed call.
  std::unique_ptr<libdeflate_compressor, FreeCompressor> compressorOwner{libdeflate_alloc_compressor(6)};
  std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressorOwner{libdeflate_alloc_decompressor()};
  // Members are initialised in the order they are declared, so the raw pointers must stay below
  // their owners, and dir above the store built from it.
  libdeflate_compressor* compressor = compressorOwner.get();
  libdeflate_decompressor* decompressor = decompressorOwner.get();

  std::string dir;
  SaveManager<User> store;
  User user;
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> compressed;
};

using Clock = std::chrono::steady_clock;

template <class F>
double Seconds(F&& f) {
  auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_SaveSync(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  for (auto _ : state) f.store.SaveSync("DefaultUser", f.user);
}

void BM_ZlibCompress(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(Fixture::ZlibCompress(f.bytes));
}

void BM_Load(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  bool result = false;
  // Each load overwrites result, so the check after the loop tells of the last one.
  for (auto _ : state) benchmark::DoNotOptimize(f.store.Load("DefaultUser", result));
  if (!result) state.SkipWithError("load failed");
}

void BM_ZlibDecompress(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(f.ZlibDecompress());
}

void BM_SaveSyncVsZlib(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  double store = 0, zlib = 0;
  for (auto _ : state) {
    store += Seconds([&] { f.store.SaveSync("DefaultUser", f.user); });
    zlib += Seconds([&] { benchmark::DoNotOptimize(Fixture::ZlibCompress(f.bytes)); });
  }
  // A ratio of sums, not a mean of ratios: store times of 3 and 5 ms against zlib times of 2 and 2
  // ms give 8 / 4 = 2.
  state.counters["ratio"] = store / zlib;
}

void BM_LoadVsZlib(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  double store = 0, zlib = 0;
  bool result = false;
  for (auto _ : state) {
    store += Seconds([&] { benchmark::DoNotOptimize(f.store.Load("DefaultUser", result)); });
    // This side inflates a buffer already in memory, so whatever Load does beyond inflating raises
    // the ratio.
    zlib += Seconds([&] { benchmark::DoNotOptimize(f.ZlibDecompress()); });
  }
  state.counters["ratio"] = store / zlib;
}

void BM_LibdeflateCompressVsZlib(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  double fast = 0, zlib = 0;
  size_t fastSize = 0;
  for (auto _ : state) {
    fast += Seconds([&] { fastSize = f.LibdeflateCompress().size(); });
    zlib += Seconds([&] { benchmark::DoNotOptimize(Fixture::ZlibCompress(f.bytes)); });
  }
  state.counters["ratio"] = fast / zlib;
  // Below 1 means libdeflate's output is the smaller: 95 bytes against 100 gives 0.95. The input
  // does not change, so the last iteration's size will do.
  state.counters["size_ratio"] = static_cast<double>(fastSize) / static_cast<double>(f.compressed.size());
}

void BM_LibdeflateDecompressVsZlib(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  double fast = 0, zlib = 0;
  for (auto _ : state) {
    // Both sides decompress the same stream, the one zlib made in the constructor.
    fast += Seconds([&] { benchmark::DoNotOptimize(f.LibdeflateDecompress()); });
    zlib += Seconds([&] { benchmark::DoNotOptimize(f.ZlibDecompress()); });
  }
  state.counters["ratio"] = fast / zlib;
}

// Argument 1: a full profile (every cell a level 0 to 5); 0: a new profile (all cells 0).
BENCHMARK(BM_SaveSync)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibCompress)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibDecompress)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
// In the VsZlib benchmarks the reported time covers both sides together, so the counters are the
// figures to read.
BENCHMARK(BM_SaveSyncVsZlib)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadVsZlib)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibdeflateCompressVsZlib)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibdeflateDecompressVsZlib)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
