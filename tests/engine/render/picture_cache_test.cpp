// The shared SVG picture cache: pictures decoded ahead on the background thread and handed over, each
// decoded once whoever asks first, failures remembered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/picture_cache.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "tests/support/temp_dir.h"

namespace {
using engine::PictureCache;
namespace fs = std::filesystem;

std::string SvgText(const char* fill) {
  return std::string(
             "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
             "height='10' fill='") +
         fill + "'/></svg>";
}

std::string WriteSvg(const testutil::TempDir& dir, const std::string& name, const char* fill) {
  std::string path = dir / name;
  std::ofstream(path) << SvgText(fill);
  return path;
}

// Prepared pictures are decoded in the background and handed over: asking for them decodes nothing,
// the callback comes on the main thread once all are in, and a second Prepare of them queues nothing.
TEST(PictureCacheTest, PreparedPicturesAreDecodedInTheBackgroundAndHandedOver) {
  testutil::TempDir dir;
  PictureCache cache;
  std::vector<PictureCache::Key> keys = {{WriteSvg(dir, "red.svg", "#ff0000"), 20, 20},
                                         {WriteSvg(dir, "blue.svg", "#0000ff"), 30, 30}};
  engine::MainThread::Clear();
  int done = 0;
  cache.Prepare(keys, [&] { ++done; });
  cache.WaitIdle();
  EXPECT_EQ(done, 0);  // handed to the main thread, not run on the worker
  EXPECT_EQ(engine::MainThread::Drain(), 1u);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(cache.Ready(keys[0]));
  EXPECT_TRUE(cache.Ready(keys[1]));
  engine::PicturePtr red = cache.Get(keys[0]);
  ASSERT_TRUE(red);
  EXPECT_EQ(red->width(), 20);
  EXPECT_EQ(red->GetPixel(10, 10), (engine::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(cache.Get(keys[0]), red);  // shared, not drawn again
  cache.Prepare(keys);
  cache.WaitIdle();
  EXPECT_EQ(cache.counts().inBackground, 2u);
  EXPECT_EQ(cache.counts().byAsker, 0u);
}

// Asking for pictures while they are queued or being decoded in the background never decodes one twice:
// the asker either takes over a queued picture or waits for the one being drawn. The callback still
// comes once every picture is in.
TEST(PictureCacheTest, AskingDuringBackgroundDecodingDecodesEachPictureOnce) {
  testutil::TempDir dir;
  PictureCache cache;
  std::vector<PictureCache::Key> keys;
  for (int i = 0; i < 12; ++i)
    keys.push_back({WriteSvg(dir, "p" + std::to_string(i) + ".svg", "#00ff00"), 200 + i, 200 + i});
  engine::MainThread::Clear();
  int done = 0;
  cache.Prepare(keys, [&] { ++done; });
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    engine::PicturePtr p = cache.Get(*it);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width(), it->width);
  }
  cache.WaitIdle();
  engine::MainThread::Drain();
  EXPECT_EQ(done, 1);
  PictureCache::Counts counts = cache.counts();
  EXPECT_EQ(counts.byAsker + counts.inBackground, keys.size());
}

// A picture that cannot be drawn gives null and its reason, on every ask, without being tried again;
// a picture nobody prepared is decoded by its asker.
TEST(PictureCacheTest, FailuresAreRememberedAndUnpreparedPicturesAreDecodedByTheAsker) {
  testutil::TempDir dir;
  PictureCache cache;
  const PictureCache::Key missing{dir / "missing.svg", 10, 10};
  cache.Prepare({missing});
  cache.WaitIdle();
  for (int i = 0; i < 2; ++i) {
    std::string error;
    EXPECT_EQ(cache.Get(missing, &error), nullptr);
    EXPECT_NE(error.find("missing.svg"), std::string::npos) << error;
  }
  EXPECT_EQ(cache.Get({dir / "missing.svg", 0, 10}), nullptr);  // not drawable at that size
  EXPECT_TRUE(cache.Get({WriteSvg(dir, "late.svg", "#000000"), 10, 10}));
  EXPECT_EQ(cache.counts().inBackground, 1u);
  EXPECT_EQ(cache.counts().byAsker, 2u);
}

// A kept picture's file over three starts, each a fresh cache on the same folder: the first decodes
// and writes it, the second reads it (byte for byte what was decoded) unless something happened to the
// file or its SVG in between, when it decodes the SVG again and writes the file anew, which the third
// then reads.
TEST(PictureCacheTest, KeptPicturesAreReadFromDiskWhileTheirFileIsGoodAndDecodedAgainOtherwise) {
  using Edit = std::function<void(const std::string& svg, const std::string& file)>;
  auto rewrite = [](const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  auto patch = [](const std::string& path, std::streamoff at, char byte) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    f.put(byte);
  };
  const struct {
    const char* what;
    Edit edit;
    bool read;
  } kCases[] = {
      {"nothing", [](auto&, auto&) {}, true},
      {"the SVG drawn in another colour", [&](auto& svg, auto&) { rewrite(svg, SvgText("#cc3366")); }, false},
      {"the file cut short by a byte", [](auto&, auto& file) { fs::resize_file(file, fs::file_size(file) - 1); }, false},
      {"the file cut after its header", [](auto&, auto& file) { fs::resize_file(file, 48); }, false},
      {"the file empty", [](auto&, auto& file) { fs::resize_file(file, 0); }, false},
      {"a pixel damaged", [&](auto&, auto& file) { patch(file, 48 + 401, 'x'); }, false},
      {"a width that does not fit the file's length", [&](auto&, auto& file) { patch(file, 16, 10); }, false},
      {"a height past the size asked for", [&](auto&, auto& file) { patch(file, 23, 0x10); }, false},
      {"a foreign file", [&](auto&, auto& file) { rewrite(file, std::string(48 + 4 * 400, 'p')); }, false},
      {"the format version changed (the checksum covers the header)", [&](auto&, auto& file) { patch(file, 4, 2); },
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testutil::TempDir dir;
    const std::string folder = dir / "cache/pictures";
    const PictureCache::Key key{WriteSvg(dir, "dot.svg", "#3366cc"), 20, 20};
    auto start = [&](PictureCache::Counts* counts) {
      PictureCache cache;
      cache.UseDiskFolder(folder);
      cache.Prepare({key}, {}, PictureCache::Keep::OnDisk);
      cache.WaitIdle();  // the file is written by then
      *counts = cache.counts();
      engine::PicturePtr picture = cache.Get(key);
      return picture ? picture->pixels() : std::vector<uint8_t>{};
    };
    PictureCache::Counts counts;
    const std::vector<uint8_t> first = start(&counts);
    ASSERT_EQ(first.size(), 20u * 20u * 4u);
    EXPECT_EQ(counts.inBackground, 1u);
    EXPECT_EQ(counts.fromDisk, 0u);
    const std::string file = folder + "/dot-20x20.pixels";
    ASSERT_TRUE(fs::exists(file));

    c.edit(key.path, file);
    const std::vector<uint8_t> second = start(&counts);
    EXPECT_EQ(counts.fromDisk, c.read ? 1u : 0u);
    EXPECT_EQ(counts.inBackground, c.read ? 0u : 1u);
    EXPECT_EQ(counts.byAsker, 0u);
    std::string error;
    const std::optional<engine::Picture> decoded = engine::LoadSvg(key.path, key.width, key.height, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(second, decoded->pixels());  // byte for byte what the decoder gives

    const std::vector<uint8_t> third = start(&counts);
    EXPECT_EQ(counts.fromDisk, 1u);
    EXPECT_EQ(third, second);
  }
}

// A folder that cannot be made only costs the speed: the pictures still come, decoded each start,
// and the failure is logged once, at debug level.
TEST(PictureCacheTest, AnUnwritableFolderOnlyCostsTheSpeed) {
  testutil::TempDir dir;
  std::ofstream(dir / "cache") << "a file where the folder should be";
  const std::vector<PictureCache::Key> keys = {{WriteSvg(dir, "a.svg", "#ff0000"), 10, 10},
                                               {WriteSvg(dir, "b.svg", "#00ff00"), 10, 10}};
  engine::LogCapture log;
  for (int start = 0; start < 2; ++start) {
    PictureCache cache;
    cache.UseDiskFolder(dir / "cache/pictures");
    cache.Prepare(keys, {}, PictureCache::Keep::OnDisk);
    cache.WaitIdle();
    EXPECT_TRUE(cache.Get(keys[0]));
    EXPECT_TRUE(cache.Get(keys[1]));
    EXPECT_EQ(cache.counts().inBackground, 2u);
    EXPECT_EQ(cache.counts().fromDisk, 0u);
  }
  ASSERT_EQ(log.Size(), 2u);  // once per cache, i.e. once per process
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Debug);
}

// The rasteriser's rounding may make a picture a pixel larger than asked for (an icon of 100 x 100 at
// 120 x 120 comes out at 121 x 121): such a picture is kept all the same.
TEST(PictureCacheTest, APictureRoundedPastItsSizeIsKeptToo) {
  testutil::TempDir dir;
  const std::string path = dir / "icon.svg";
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
                         "<circle cx='50' cy='50' r='44' fill='#176b9e'/></svg>";
  const PictureCache::Key key{path, 120, 120};
  for (size_t start = 0; start < 2; ++start) {
    PictureCache cache;
    cache.UseDiskFolder(dir / "pictures");
    cache.Prepare({key}, {}, PictureCache::Keep::OnDisk);
    cache.WaitIdle();
    engine::PicturePtr picture = cache.Get(key);
    ASSERT_TRUE(picture);
    EXPECT_GE(picture->width(), 120);
    EXPECT_EQ(cache.counts().fromDisk, start);
  }
}
}  // namespace
