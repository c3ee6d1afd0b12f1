#include "engine/platform/asset_root.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A scratch tree with an installed layout (prefix/bin, prefix/share/timestables) and a build layout
// (build/assets beside build/tests).
class AssetRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tt_asset_root_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "prefix/bin");
    fs::create_directories(root_ / "prefix/share/timestables");
    fs::create_directories(root_ / "build/tests");
    fs::create_directories(root_ / "build/assets");
    fs::create_directories(root_ / "lonely");
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string At(const char* relative) const { return (root_ / relative).lexically_normal().string(); }
  fs::path root_;
};

TEST_F(AssetRootTest, PicksTheVariableThenTheInstalledThenTheBuildTreeFolder) {
  struct Case {
    const char* exeDir;
    const char* variable;
    std::string expected;
  };
  const Case cases[] = {
      {"prefix/bin", "/somewhere/else", "/somewhere/else"},
      {"prefix/bin", "", At("prefix/share/timestables")},
      {"prefix/bin", nullptr, At("prefix/share/timestables")},
      {"build", nullptr, At("build/assets")},
      {"build/tests", nullptr, At("build/assets")},
      {"lonely", nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::AssetRoot::Find(At(c.exeDir), c.variable), c.expected) << c.exeDir;
  }
  EXPECT_EQ(engine::AssetRoot::Find("", nullptr), "");
}

TEST(AssetRoot, TheBuildTreeFindsTheShippedTranslationFile) {
  EXPECT_TRUE(fs::is_regular_file(engine::AssetRoot::Resolve("translations.csv"))) << engine::AssetRoot::Path();
}

}  // namespace
