#include "engine/platform/asset_root.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A scratch tree with an installed layout (prefix/bin, prefix/share/someapp) and a build layout
// (build/assets beside build/tests).
class AssetRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"prefix/bin", "prefix/share/someapp", "build/tests", "build/assets", "lonely"}) {
      fs::create_directories(fs::path(root_.path()) / dir);
    }
  }
  std::string At(const char* relative) const { return (fs::path(root_.path()) / relative).lexically_normal().string(); }
  testutil::TempDir root_;
};

TEST_F(AssetRootTest, PicksTheVariableThenTheInstalledThenTheBuildTreeFolder) {
  struct Case {
    const char* exeDir;
    const char* variable;
    const char* installedFolder;
    std::string expected;
  };
  const Case cases[] = {
      {"prefix/bin", "/somewhere/else", "someapp", "/somewhere/else"},
      {"prefix/bin", "", "someapp", At("prefix/share/someapp")},
      {"prefix/bin", nullptr, "someapp", At("prefix/share/someapp")},
      {"prefix/bin", nullptr, "otherapp", ""},
      {"prefix/bin", nullptr, "", ""},  // the app named no installed folder
      {"build", nullptr, "someapp", At("build/assets")},
      {"build/tests", nullptr, "", At("build/assets")},
      {"lonely", nullptr, "someapp", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::AssetRoot::Find(At(c.exeDir), c.variable, c.installedFolder), c.expected)
        << c.exeDir << " " << c.installedFolder;
  }
  EXPECT_EQ(engine::AssetRoot::Find("", nullptr, "someapp"), "");
}

TEST(AssetRoot, TheBuildTreeFindsTheShippedTranslationFile) {
  EXPECT_TRUE(fs::is_regular_file(engine::AssetRoot::Resolve("translations.csv"))) << engine::AssetRoot::Path();
}

}  // namespace
