// The SDL render target over a software renderer: a picture drawn once leaves its pixels in the texture
// only, yet still draws, reads back as it was, draws on a second target, survives the eviction of unused
// textures, and gets its pixels back when the target goes. Equal rounded shapes share one texture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/render_target.h"
#include "engine/render/shape_cache.h"

using namespace engine;

namespace {

// A software renderer drawing into a surface, with the target's texture count in view.
class SoftwareTarget {
 public:
  explicit SoftwareTarget(int w = 16, int h = 16) : m_w(w), m_h(h) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (m_renderer) target = std::make_unique<SdlRenderTarget>(m_renderer);
  }
  ~SoftwareTarget() {
    target.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
  }
  // Draws the pictures side by side at their own sizes from the left edge, over opaque black.
  Picture Draw(std::initializer_list<PicturePtr> pictures) {
    DrawList list;
    list.width = m_w;
    list.height = m_h;
    float x = 0;
    for (const PicturePtr& p : pictures) {
      DrawCommand c;
      c.dst = {x, 0, static_cast<float>(p->width()), static_cast<float>(p->height())};
      c.color = Color::white();
      c.picture = p;
      list.commands.push_back(c);
      x += static_cast<float>(p->width());
    }
    target->Draw(list, 0, 0);
    auto frame = target->ReadPixels();
    return frame ? std::move(*frame) : Picture();
  }
  std::unique_ptr<SdlRenderTarget> target;

 private:
  int m_w, m_h;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
};

// Opaque colours apart from one half-transparent pixel, so that a read-back must keep alpha exactly.
Picture Sample() {
  Picture p(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      p.SetPixel(x, y, {static_cast<uint8_t>(40 * x + 10), static_cast<uint8_t>(70 * y + 5), 200, 255});
  p.SetPixel(3, 2, {250, 10, 20, 128});
  return p;
}

void ExpectOpaquePartDrawn(const Picture& frame, const Picture& expected, int x0) {
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      if (expected.GetPixel(x, y).a == 255) {
        EXPECT_EQ(frame.GetPixel(x0 + x, y), expected.GetPixel(x, y)) << x << "," << y;
      }
    }
}

TEST(RenderTargetTest, DrawnPictureKeepsItsPixelsOnlyInTheTextureAndStillDraws) {
  const Picture original = Sample();
  PicturePtr picture = Share(original);
  SoftwareTarget one;
  ASSERT_TRUE(one.target);
  ExpectOpaquePartDrawn(one.Draw({picture}), original, 0);
  EXPECT_FALSE(picture->holdsPixels());
  EXPECT_EQ(picture->pixelStore(), one.target.get());
  ExpectOpaquePartDrawn(one.Draw({picture}), original, 0);  // the next frame draws from the texture

  // Reading the picture fetches its pixels back exactly; the next draw lets them go again.
  EXPECT_EQ(PictureDifference(*picture, original, 0), 0);
  EXPECT_TRUE(picture->holdsPixels());
  one.Draw({picture});
  EXPECT_FALSE(picture->holdsPixels());
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
  Picture copy = *picture;  // a copy carries the pixels themselves
  EXPECT_TRUE(copy.holdsPixels());
  EXPECT_EQ(PictureDifference(copy, original, 0), 0);

  // A second target draws it too (from pixels fetched out of the first), then holds them itself.
  {
    SoftwareTarget two;
    ExpectOpaquePartDrawn(two.Draw({picture}), original, 0);
    EXPECT_EQ(picture->pixelStore(), two.target.get());
    ExpectOpaquePartDrawn(one.Draw({picture}), original, 0);
  }
  // The second target gave them back as it went.
  EXPECT_TRUE(picture->holdsPixels());
  EXPECT_EQ(PictureDifference(*picture, original, 0), 0);
  one.Draw({picture});
  EXPECT_EQ(picture->pixelStore(), one.target.get());

  // Unused for many frames, the texture holding the only pixels stays; one whose picture's pixels
  // another target holds is released.
  PicturePtr other = Share(Picture(2, 2, {9, 9, 9, 255}));
  SoftwareTarget elsewhere;
  one.Draw({other});
  elsewhere.Draw({other});
  EXPECT_EQ(other->pixelStore(), elsewhere.target.get());
  EXPECT_EQ(one.target->cachedTextures(), 2u);
  PicturePtr filler = Share(Picture(1, 1, {1, 2, 3, 255}));
  for (int i = 0; i < 720; ++i) one.Draw({filler});
  EXPECT_EQ(one.target->cachedTextures(), 2u);  // the picture's texture and the filler's
  EXPECT_EQ(PictureDifference(*picture, original, 0), 0);
  ExpectOpaquePartDrawn(one.Draw({picture}), original, 0);

  // The target's end hands the pixels back to the pictures still alive.
  one.target.reset();
  EXPECT_TRUE(picture->holdsPixels());
  EXPECT_EQ(PictureDifference(*picture, original, 0), 0);
}

TEST(RenderTargetTest, EqualRoundedShapesShareOneTextureAndOthersGetTheirOwn) {
  SoftwareTarget target(64, 16);
  const Rgba red{255, 0, 0, 255};
  PicturePtr a = RoundedRectPicture(12, 10, 4, red);
  PicturePtr b = RoundedRectPicture(12, 10, 4, red);
  EXPECT_EQ(a, b);
  Picture frame = target.Draw({a, b});
  EXPECT_EQ(target.target->cachedTextures(), 1u);
  EXPECT_EQ(frame.GetPixel(6, 5), red);
  EXPECT_EQ(frame.GetPixel(18, 5), red);
  EXPECT_EQ(frame.GetPixel(12, 0), (Rgba{0, 0, 0, 255}));  // b's cut-off corner shows the black beneath
  const struct {
    int w, h, radius;
    Rgba fill;
  } others[] = {{12, 10, 4, {0, 0, 255, 255}}, {12, 10, 3, red}, {13, 10, 4, red}, {12, 11, 4, red}};
  size_t expected = 1;
  std::vector<PicturePtr> kept;
  for (const auto& o : others) {
    PicturePtr p = RoundedRectPicture(o.w, o.h, o.radius, o.fill);
    EXPECT_NE(p, a);
    target.Draw({a, p});
    kept.push_back(p);
    EXPECT_EQ(target.target->cachedTextures(), ++expected) << o.w << "x" << o.h << " r" << o.radius;
  }
  // Textures of pictures that are gone go with the next drawn frame.
  kept.clear();
  target.Draw({a});
  EXPECT_EQ(target.target->cachedTextures(), 1u);
}

}  // namespace
