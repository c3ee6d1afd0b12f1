/*
 * Checks how banner pictures are kept on disk, as <root>/<app index>/<language>.png with "*"
 * stored as default.png. Writing, reading and the test for presence take the same index and
 * language pair, and a pair that names no path is refused. Clearing walks the numbered folders
 * from 0 upwards.
 */
#include "promo/banner_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using promo::BannerStore;

// A fresh folder as a filesystem path.
struct TempDir {
  // Must stay before path: members are initialised in declaration order, and path is built from
  // dir.
  testutil::TempDir dir;
  fs::path path{dir.path()};
};

TEST(BannerStore, OnlyIndexesAndLanguageKeysNamePaths) {
  BannerStore store("DATA");
  struct {
    int index;
    const char* lang;
    const char* path;  // nullptr: no path
  } cases[] = {
      {0, "*", "DATA/0/default.png"},
      {3, "pl", "DATA/3/pl.png"},
      {12, "cz", "DATA/12/cz.png"},
      {-1, "en", nullptr},
      {0, "EN", nullptr},
      {0, "default", nullptr},
      {0, "../../etc/x", nullptr},
      {0, "", nullptr},
      {0, "en/../../x", nullptr},
      {0, "xx", nullptr},
  };
  // A language must be a known key in lower case; "default" is refused because only "*" leads to
  // that file name.
  for (auto& c : cases) {
    auto p = store.PicturePath(c.index, c.lang);
    if (c.path) {
      ASSERT_TRUE(p.has_value()) << c.lang;
      EXPECT_EQ(*p, c.path);
    } else {
      EXPECT_FALSE(p.has_value()) << c.index << " " << c.lang;
    }
  }
}

TEST(BannerStore, WriteReadAndDownloadedTest) {
  TempDir dir;
  BannerStore store(dir.path.string());
  EXPECT_FALSE(store.IsFileDownloaded(0, "*"));
  engine::Picture p(2, 1, {9, 8, 7, 255});
  std::string error;
  ASSERT_TRUE(store.WritePicture(0, "*", p.EncodePng(), &error)) << error;
  EXPECT_TRUE(fs::exists(dir.path / "0" / "default.png"));
  EXPECT_TRUE(store.IsFileDownloaded(0, "*"));
  EXPECT_FALSE(store.IsFileDownloaded(0, "en"));
  auto back = store.ReadPicture(0, "*");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pixels(), p.pixels());
  EXPECT_FALSE(store.WritePicture(0, "../x", p.EncodePng(), &error));
  // Joined without a check, "0/../x.png" would land here, directly under the root.
  EXPECT_FALSE(fs::exists(dir.path / "x.png"));
}

TEST(BannerStore, ClearStopsAtTheFirstMissingFolder) {
  TempDir dir;
  // The gap at 3 is the point: 0 to 2 go, with their subfolders, and 4 stays.
  for (int n : {0, 1, 2, 4}) {
    fs::create_directories(dir.path / std::to_string(n) / "sub");
    std::ofstream(dir.path / std::to_string(n) / "default.png") << "x";
  }
  BannerStore(dir.path.string()).ClearPreviousBanners();
  for (int n : {0, 1, 2}) EXPECT_FALSE(fs::exists(dir.path / std::to_string(n))) << n;
  EXPECT_TRUE(fs::exists(dir.path / "4" / "default.png"));
}

}  // namespace
