// Colour emoji kept in the cache folder by the start that drew them: read back by the next start
// while the font and the libraries are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/text/emoji.h"
#include "engine/render/text/font_cache.h"
#include "engine/runtime/task_worker.h"
#include "engine/runtime/time.h"
#include "tests/support/temp_dir.h"

namespace engine::text {
namespace {

// A flag drawn by the start is kept and read back pixel for pixel; a kept file that no longer
// matches what would draw it is drawn again.
TEST(EmojiTest, TheStartsEmojiIsKeptAndReadBackTheSame) {
  testutil::TempDir dir;
  FontCache& cache = FontCache::Instance();
  cache.CloseAll();
  cache.UseAnswersFile(dir / "cache/font-files.json");
  Time::Reset();
  const std::string flag = RegionalIndicators("GB");
  std::optional<Picture> drawn = RenderEmoji(flag);
  ASSERT_TRUE(drawn) << "Noto Color Emoji is not installed";
  TaskWorker::Pictures().WaitIdle();
  const std::string kept = dir / "cache/emoji-f09f87acf09f87a7.rgba";
  ASSERT_TRUE(std::filesystem::exists(kept));

  std::optional<Picture> read = RenderEmoji(flag);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width(), drawn->width());
  EXPECT_EQ(read->pixels(), drawn->pixels());

  // A kept picture whose header names another font stamp is not used: the emoji is drawn again.
  std::string bytes;
  {
    std::ifstream in(kept, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const size_t colon = bytes.find(':');
  ASSERT_NE(colon, std::string::npos);
  bytes[colon - 1] = bytes[colon - 1] == '1' ? '2' : '1';
  std::fill(bytes.end() - 64, bytes.end(), '\x7f');
  std::ofstream(kept, std::ios::binary | std::ios::trunc) << bytes;
  read = RenderEmoji(flag);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pixels(), drawn->pixels());

  Time::Advance(1.0f / 60);
  Time::Advance(1.0f / 60);  // after the first frame nothing more is kept
  ASSERT_TRUE(RenderEmoji(RegionalIndicators("FR")));
  TaskWorker::Pictures().WaitIdle();
  EXPECT_FALSE(std::filesystem::exists(dir / "cache/emoji-f09f87abf09f87b7.rgba"));

  cache.UseAnswersFile("");
  cache.CloseAll();
  Time::Reset();
}

}  // namespace
}  // namespace engine::text
