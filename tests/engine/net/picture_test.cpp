#include "engine/render/picture.h"
#include "engine/render/picture_tools.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/log.h"
#include "engine/runtime/shared_library.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Picture;
using engine::Rgba;

Picture Checker() {
  Picture p(5, 4, {0, 0, 0, 0});
  p.FillRect(0, 0, 2, 2, {10, 200, 30, 255});
  p.SetPixel(4, 3, {1, 2, 3, 128});
  return p;
}

TEST(Picture, PngRoundTripKeepsEveryPixelAndAlpha) {
  Picture p = Checker();
  std::vector<uint8_t> png = p.EncodePng();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  auto back = Picture::Decode(png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width(), 5);
  EXPECT_EQ(back->height(), 4);
  EXPECT_EQ(back->pixels(), p.pixels());
}

size_t OffLines(const engine::LogCapture& log, const std::string& start) {
  size_t n = 0;
  for (const std::string& line : log.Texts()) n += line.starts_with(start);
  return n;
}

// SDL2_image is loaded at the first picture; without its library pictures fail with the reason, which
// is logged once. In a process of its own, as the library is looked for once.
TEST(PictureDeathTest, WithoutTheImageLibraryPicturesFailWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(([] {
                engine::SharedLibrary::Replace("libSDL2_image-2.0.so.0", "/nonexistent/libSDL2_image-2.0.so.0");
                engine::LogCapture log;
                std::string encodeError, decodeError, svgError;
                const bool encoded = !Checker().EncodePng(&encodeError).empty();
                // A PNG header of a sane size reaches the decoder.
                const uint8_t png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                         'I',  'H', 'D', 'R', 0,    0,    0,    2,    0, 0, 0, 2};
                const bool decoded = Picture::Decode(png, &decodeError).has_value();
                const bool drawn =
                    engine::DecodeSvg("<svg xmlns='http://www.w3.org/2000/svg'/>", 4, 4, &svgError).has_value();
                const std::string reason = "cannot load /nonexistent/libSDL2_image-2.0.so.0";
                const bool ok = !encoded && !decoded && !drawn && encodeError.starts_with(reason) &&
                                decodeError.starts_with(reason) && svgError.starts_with(reason) &&
                                OffLines(log, "Pictures are off: " + reason) == 1;
                std::_Exit(ok ? 0 : 1);
              }()),
              ::testing::ExitedWithCode(0), "");
}

TEST(Picture, JpegDecodesToOpaquePixels) {
  testutil::TempDir tempDir;
  const std::filesystem::path dir = tempDir.path();
  Picture blue(16, 16, {0, 0, 255, 255});
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(blue.pixels().data(), 16, 16, 32, 64, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  std::string path = (dir / "b.jpg").string();
  ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0);
  SDL_FreeSurface(s);
  auto pic = Picture::LoadFile(path);
  ASSERT_TRUE(pic.has_value());
  EXPECT_EQ(pic->width(), 16);
  Rgba c = pic->GetPixel(8, 8);
  EXPECT_LT(c.r, 20);
  EXPECT_GT(c.b, 230);
  EXPECT_EQ(c.a, 255);
}

TEST(Picture, RefusesWhatIsNotASanePngOrJpeg) {
  std::vector<uint8_t> png = Checker().EncodePng();
  std::vector<uint8_t> huge = png;  // header claims 100000 x 4
  huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xa0;
  std::vector<uint8_t> truncated(png.begin(), png.begin() + 40);
  // Sized: a literal holding NUL bytes would end at the first one.
  const std::string gif("GIF89a\x01\x00\x01\x00", 10);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},       {"text", {'h', 'i'}},         {"gif", std::vector<uint8_t>(gif.begin(), gif.end())},
      {"oversized", huge}, {"truncated png", truncated}, {"jpeg marker only", {0xff, 0xd8, 0xff, 0xe0, 0x00}},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(Picture::Decode(c.bytes, &why).has_value()) << c.name;
    EXPECT_NE(why, "") << c.name;
  }
  EXPECT_TRUE(Picture().EncodePng().empty());
}

// A PNG whose header claims w x h (the pixel data is that of a small picture, so decoding fails later).
std::vector<uint8_t> Claiming(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = Checker().EncodePng();
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = uint8_t(w >> (24 - 8 * i));
    png[20 + i] = uint8_t(h >> (24 - 8 * i));
  }
  return png;
}

// The size in the header is checked against the caller's limits before any pixel is decoded.
TEST(Picture, LimitsAreCheckedFromTheHeader) {
  const Picture::Limits banner{2048, 2048 * 2048};
  const Picture::Limits wide{4096, 2048 * 2048};
  struct Case {
    uint32_t w, h;
    Picture::Limits limits;
    bool refused;
  } cases[] = {
      {2048, 2048, banner, false},        {2049, 1, banner, true},  {1, 2049, banner, true},
      {4096, 1024, wide, false},          {4096, 1025, wide, true}, {8192, 8192, Picture::Limits{}, false},
      {8193, 1, Picture::Limits{}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    std::string why;
    EXPECT_FALSE(Picture::Decode(Claiming(c.w, c.h), c.limits, &why).has_value());
    const bool tooLarge = why == "picture too large: " + std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_EQ(tooLarge, c.refused) << why;
  }
  // Within the limits a real picture decodes as before.
  std::vector<uint8_t> png = Checker().EncodePng();
  EXPECT_TRUE(Picture::Decode(png, Picture::Limits{5, 20}, nullptr).has_value());
  EXPECT_FALSE(Picture::Decode(png, Picture::Limits{5, 19}, nullptr).has_value());
}

}  // namespace

// Scaling down to a card's size: each side shrinks on its own, each pixel averages what it covers
// weighted by alpha (a transparent pixel lends no colour), and a picture that fits is left alone.
TEST(Picture, ScaleDownAveragesByAlphaAndLeavesFittingPicturesAlone) {
  engine::Picture p(4, 2, engine::Rgba{0, 0, 0, 0});
  p.FillRect(0, 0, 2, 2, engine::Rgba{200, 0, 0, 255});  // left half: opaque red
  p.SetPixel(2, 0, engine::Rgba{0, 0, 250, 255});        // one blue pixel in the right half
  engine::Picture half = engine::ScaleDown(p, 2, 1);
  ASSERT_EQ(half.width(), 2);
  ASSERT_EQ(half.height(), 1);
  EXPECT_EQ(half.GetPixel(0, 0), (engine::Rgba{200, 0, 0, 255}));
  EXPECT_EQ(half.GetPixel(1, 0), (engine::Rgba{0, 0, 250, 64}));  // pure blue, a quarter covered

  engine::Picture wide = engine::ScaleDown(p, 100, 1);  // only the height was too large
  EXPECT_EQ(wide.width(), 4);
  EXPECT_EQ(wide.height(), 1);
  EXPECT_EQ(wide.GetPixel(0, 0), (engine::Rgba{200, 0, 0, 255}));

  engine::Picture same = engine::ScaleDown(p, 4, 2);
  EXPECT_EQ(same.pixels(), p.pixels());

  engine::Picture big(2048, 2048, engine::Rgba{10, 20, 30, 255});
  engine::Picture card = engine::ScaleDown(big, 840, 336);
  EXPECT_EQ(card.width(), 840);
  EXPECT_EQ(card.height(), 336);
  EXPECT_EQ(card.GetPixel(839, 335), (engine::Rgba{10, 20, 30, 255}));
}
