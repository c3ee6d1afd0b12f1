// fontconfig's answers remembered between runs: used while the font set-up is unchanged, dropped when
// it or an answered font file changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/text/font_answers.h"
#include "engine/render/text/font_cache.h"
#include "tests/support/temp_dir.h"

namespace engine::text {
namespace {

// A second run finds its families in the file and asks fontconfig nothing, and opens the same files.
TEST(FontAnswersTest, ASecondRunTakesItsFontsFromTheFileWithoutFontconfig) {
  testutil::TempDir dir;
  const std::string path = dir / "cache/font-files.json";
  FontCache& cache = FontCache::Instance();
  cache.CloseAll();
  cache.UseAnswersFile(path);
  const size_t before = cache.fontconfigQueries();
  std::optional<FontFile> sans = cache.Resolve("Noto Sans", false);
  ASSERT_TRUE(sans) << "Noto Sans is not installed";
  EXPECT_FALSE(cache.Resolve("No Such Family Anywhere", false));
  EXPECT_EQ(cache.fontconfigQueries(), before + 2);
  cache.SaveAnswers();
  ASSERT_TRUE(std::filesystem::exists(path));

  cache.CloseAll();
  cache.UseAnswersFile(path);  // the next run
  EXPECT_EQ(cache.Resolve("Noto Sans", false), sans);
  EXPECT_FALSE(cache.Resolve("No Such Family Anywhere", false));
  EXPECT_EQ(cache.fontconfigQueries(), before + 2);
  EXPECT_NE(cache.Get("Noto Sans", 30, false), nullptr);
  EXPECT_TRUE(cache.Resolve("Noto Sans", true));  // a family not asked for before goes to fontconfig
  EXPECT_EQ(cache.fontconfigQueries(), before + 3);
  cache.UseAnswersFile("");
  cache.CloseAll();
}

// The file is trusted only under the set-up it was written for, an answer only while its font file is
// unchanged; a damaged file holds nothing.
TEST(FontAnswersTest, AStaleOrDamagedFileOrAChangedFontFileIsNotTrusted) {
  testutil::TempDir dir;
  const std::string path = dir / "answers.json", font = dir / "font.ttf";
  std::ofstream(font) << "not really a font";
  FontAnswers answers;
  answers.Load(path, "setup A");  // missing: empty
  EXPECT_EQ(answers.size(), 0u);
  answers.Remember("Family", false, FontFile{font, 2});
  answers.Remember("Missing", true, std::nullopt);
  EXPECT_TRUE(answers.changed());
  ASSERT_TRUE(answers.Save(path, "setup A"));
  EXPECT_FALSE(answers.changed());

  FontAnswers again;
  again.Load(path, "setup A");
  EXPECT_EQ(again.Find("Family", false), std::optional<std::optional<FontFile>>(FontFile{font, 2}));
  EXPECT_EQ(again.Find("Missing", true), std::optional<std::optional<FontFile>>(std::in_place, std::nullopt));
  EXPECT_EQ(again.Find("Family", true), std::nullopt);  // not asked: not known

  again.Load(path, "setup B");  // fonts installed or the configuration changed
  EXPECT_EQ(again.size(), 0u);

  std::ofstream(font, std::ios::app) << " grown";  // the font file changed: its answer is dropped
  again.Load(path, "setup A");
  EXPECT_EQ(again.Find("Family", false), std::nullopt);
  EXPECT_EQ(again.size(), 1u);

  for (const char* damaged : {"", "{", "[]", R"({"version": 1, "fingerprint": "setup A", "answers": 5})",
                              R"({"version": 1, "fingerprint": "setup A", "answers": [{"family": 3}, 7]})"}) {
    std::ofstream(path, std::ios::trunc) << damaged;
    again.Load(path, "setup A");
    EXPECT_EQ(again.size(), 0u) << damaged;
  }
}

// Installing fonts touches the folders the fingerprint watches.
TEST(FontAnswersTest, TheFingerprintFollowsTheUsersFontFolders) {
  testutil::TempDir dir;
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string keep = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  const std::string before = FontAnswers::Fingerprint();
  EXPECT_EQ(FontAnswers::Fingerprint(), before);
  std::filesystem::create_directories(dir / "fonts");
  EXPECT_NE(FontAnswers::Fingerprint(), before);
  if (saved) {
    ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

// The answers hold under another home (a new user, a fresh test home) as long as neither has font
// folders of its own.
TEST(FontAnswersTest, TheFingerprintIsTheSameUnderHomesWithoutFontFolders) {
  testutil::TempDir first, second;
  const char* names[] = {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
  std::vector<std::optional<std::string>> kept;
  for (const char* name : names) {
    const char* v = std::getenv(name);
    kept.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    ::unsetenv(name);
  }
  ::setenv("HOME", first.path().c_str(), 1);
  const std::string underFirst = FontAnswers::Fingerprint();
  ::setenv("HOME", second.path().c_str(), 1);
  EXPECT_EQ(FontAnswers::Fingerprint(), underFirst);
  std::filesystem::create_directories(second / ".fonts");
  EXPECT_NE(FontAnswers::Fingerprint(), underFirst);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i]) {
      ::setenv(names[i], kept[i]->c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }
}

}  // namespace
}  // namespace engine::text
