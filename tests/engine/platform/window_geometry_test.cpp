// The window's remembered size and place: written and read back, and every kind of damaged file read
// as nothing (the window then opens at its default size).
#include "engine/platform/window_geometry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

TEST(WindowGeometry, RoundTripsThroughItsFile) {
  testutil::TempDir dir;
  const std::string path = dir.path() + "/window.json";
  EXPECT_FALSE(WindowGeometry::Load(path));   // no file yet
  const WindowGeometry g{-40, 60, 540, 960};  // a window may stand partly left of the screen
  ASSERT_TRUE(g.Save(path));
  EXPECT_EQ(WindowGeometry::Load(path), g);
  EXPECT_FALSE(WindowGeometry::Load(dir.path()));  // a directory is not a file
}

TEST(WindowGeometry, ADamagedFileIsIgnored) {
  const char* damaged[] = {
      "",
      "{",
      "[]",
      "null",
      R"({"x": 1, "y": 2, "width": 540})",
      R"({"x": 1, "y": 2, "width": "540", "height": 960})",
      R"({"x": 1, "y": 2, "width": 540.5, "height": 960})",
      R"({"x": 1, "y": 2, "width": 0, "height": 960})",
      R"({"x": 1, "y": 2, "width": 540, "height": -960})",
      R"({"x": 1, "y": 2, "width": 540, "height": 1e12})",
      R"({"x": 99999999999, "y": 2, "width": 540, "height": 960})",
      "\x1f\x8b\x08 binary",
  };
  for (const char* text : damaged) EXPECT_FALSE(WindowGeometry::Parse(text)) << text;
  EXPECT_EQ(WindowGeometry::Parse(R"({"x": 1, "y": 2, "width": 540, "height": 960, "later": true})"),
            (WindowGeometry{1, 2, 540, 960}));
}

}  // namespace
