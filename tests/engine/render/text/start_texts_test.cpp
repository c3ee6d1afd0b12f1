// What the start measured and drew with fonts before its first frame, kept in the cache folder for the
// next start: the shaped widths and the pictures of its texts. Each is used only while what made it is
// unchanged, and only the start's own part is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/text/font_cache.h"
#include "engine/render/text/layout.h"
#include "engine/render/text/start_texts.h"
#include "engine/runtime/time.h"
#include "tests/support/temp_dir.h"

namespace engine::text {
namespace {

size_t Lines(const std::string& path) {
  std::ifstream in(path);
  size_t n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

TEST(StartTextsTest, WidthsComeBackOnlyWhileTheFileTheFontAndTheLibrariesAreTheSame) {
  testutil::TempDir dir;
  const std::string path = dir / "start-texts.bin", font = dir / "font.ttf";
  std::ofstream(font) << "not really a font";
  const FontFile file{font, 1};
  const std::string odd = "LatnL two\nlines and a space ";  // any byte may be in a text
  StartTexts widths;
  widths.Load(path, "libs A");  // missing: empty
  EXPECT_EQ(widths.widths(), 0u);
  widths.RememberWidth(file, 30, odd, 123);
  widths.RememberWidth(file, 31, "LatnLLearn", 140);
  Picture picture(3, 2, Rgba{255, 255, 255, 0});
  picture.SetPixel(1, 0, Rgba{255, 255, 255, 10});
  picture.SetPixel(2, 1, Rgba{255, 255, 255, '\n'});
  widths.RememberPicture({file, FontFile{font, 0}}, "a layout\nR 3", picture);
  EXPECT_TRUE(widths.changed());
  ASSERT_TRUE(widths.Save(path, "libs A"));
  EXPECT_FALSE(widths.changed());

  StartTexts again;
  again.Load(path, "libs A");
  EXPECT_EQ(again.FindWidth(file, 30, odd), 123);
  EXPECT_EQ(again.FindWidth(file, 31, "LatnLLearn"), 140);
  EXPECT_EQ(again.FindWidth(file, 32, "LatnLLearn"), std::nullopt);               // another size
  EXPECT_EQ(again.FindWidth(FontFile{font, 0}, 31, "LatnLLearn"), std::nullopt);  // another face
  EXPECT_EQ(again.FindPicture("another layout"), std::nullopt);
  std::optional<Picture> read = again.FindPicture("a layout\nR 3");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width(), 3);
  EXPECT_EQ(read->pixels(), picture.pixels());
  EXPECT_FALSE(again.changed());  // the same start again: nothing to write

  again.Load(path, "libs B");  // SDL2_ttf, FreeType or HarfBuzz changed
  EXPECT_EQ(again.widths(), 0u);
  std::ofstream(font, std::ios::app) << " grown";  // the font file changed: its widths are dropped
  again.Load(path, "libs A");
  EXPECT_EQ(again.widths(), 0u);
  EXPECT_EQ(again.pictures(), 0u);

  ASSERT_TRUE(widths.Save(path, "libs A"));
  const std::string good = [&] {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  for (const std::string& damaged :
       {std::string(), good.substr(0, good.size() - 3), good + "W 7 1 1 1 x\n", good + "Q\n", good + "W 0 1 1 99 x\n",
        good + "W 0 x 1 1 x\n", good + "P 0,5 1 1 1 x y\n", good + "P 0 2 2 1 x abc\n"}) {
    std::ofstream(path, std::ios::trunc) << damaged;
    again.Load(path, "libs A");
    EXPECT_EQ(again.widths() + again.pictures(), 0u) << damaged;
  }
}

// What a start did not ask for is left out of the next file: it follows the start (a new language).
TEST(StartTextsTest, OnlyTheWidthsThisStartAskedForAreWrittenBack) {
  testutil::TempDir dir;
  const std::string path = dir / "start-texts.bin";
  const FontFile file{dir / "font.ttf", 0};
  StartTexts widths;
  widths.RememberWidth(file, 30, "LatnLLearn", 100);
  widths.RememberWidth(file, 30, "LatnLTest", 80);
  ASSERT_TRUE(widths.Save(path, "libs"));
  widths.Load(path, "libs");
  ASSERT_EQ(widths.widths(), 2u);
  EXPECT_EQ(widths.FindWidth(file, 30, "LatnLTest"), 80);
  EXPECT_TRUE(widths.changed());  // "Learn" was not asked for
  ASSERT_TRUE(widths.Save(path, "libs"));
  widths.Load(path, "libs");
  EXPECT_EQ(widths.widths(), 1u);
  EXPECT_EQ(widths.FindWidth(file, 30, "LatnLLearn"), std::nullopt);
}

// Through the font cache: the first start shapes and keeps its widths, the next one finds them all
// and lays out the same; texts after the first frame are neither looked up nor kept.
TEST(StartTextsTest, TheNextStartMeasuresNothingTheLastStartMeasured) {
  testutil::TempDir dir;
  const std::string answers = dir / "cache/font-files.json", widthsFile = dir / "cache/start-texts.bin";
  FontCache& cache = FontCache::Instance();
  auto start = [&] {
    cache.CloseAll();
    cache.UseAnswersFile(answers);
    Time::Reset();
  };
  start();
  Face* face = cache.Get("Noto Sans", 40, false);
  ASSERT_NE(face, nullptr) << "Noto Sans is not installed";
  const int learn = face->Width("Learn", "Latn", false), tables = face->Width("Tables", "Latn", false);
  Time::Advance(1.0f / 60);  // the first frame still counts
  const int test = face->Width("Test", "Latn", false);
  Time::Advance(1.0f / 60);
  face->Width("later", "Latn", false);
  EXPECT_EQ(cache.startWidthsFound(), 0u);
  cache.SaveAnswers();
  EXPECT_EQ(Lines(widthsFile), 2u + 1u + 3u);  // head, one font file, three widths

  start();
  face = cache.Get("Noto Sans", 40, false);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Width("Learn", "Latn", false), learn);
  EXPECT_EQ(face->Width("Tables", "Latn", false), tables);
  EXPECT_EQ(face->Width("Test", "Latn", false), test);
  EXPECT_EQ(cache.startWidthsFound(), 3u);
  EXPECT_GT(cache.Get("Noto Sans", 41, false)->Width("Learn", "Latn", false), 0);  // shaped
  EXPECT_EQ(cache.startWidthsFound(), 3u);

  cache.UseAnswersFile("");
  cache.CloseAll();
  Time::Reset();
}

// The start's text pictures come back pixel for pixel in the next start, for the same layout only.
TEST(StartTextsTest, TheNextStartDrawsNoTextTheLastStartDrew) {
  testutil::TempDir dir;
  const std::string answers = dir / "cache/font-files.json";
  FontCache& cache = FontCache::Instance();
  auto start = [&] {
    cache.CloseAll();
    cache.UseAnswersFile(answers);
    Time::Reset();
  };
  LayoutOptions options;
  options.pixelSize = 40;
  options.maxWidth = 300;
  const std::string text = "Learn the tables \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 one by one";
  start();
  const Picture drawn = Draw(LayOut(text, options));
  ASSERT_FALSE(drawn.empty()) << "Noto Sans is not installed";
  options.pixelSize = 41;
  const Picture larger = Draw(LayOut(text, options));
  EXPECT_EQ(cache.startPicturesFound(), 0u);
  cache.SaveAnswers();

  start();
  options.pixelSize = 40;
  Picture read = Draw(LayOut(text, options));
  EXPECT_EQ(cache.startPicturesFound(), 1u);
  EXPECT_EQ(read.width(), drawn.width());
  EXPECT_EQ(read.pixels(), drawn.pixels());
  options.align = HAlign::Right;  // another layout of the same text
  read = Draw(LayOut(text, options));
  EXPECT_EQ(cache.startPicturesFound(), 1u);
  options.align = HAlign::Left;
  options.pixelSize = 41;
  EXPECT_EQ(Draw(LayOut(text, options)).pixels(), larger.pixels());
  EXPECT_EQ(cache.startPicturesFound(), 2u);

  cache.UseAnswersFile("");
  cache.CloseAll();
  Time::Reset();
}

}  // namespace
}  // namespace engine::text
