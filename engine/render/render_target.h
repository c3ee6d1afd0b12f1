// The one drawing interface of the player. SdlRenderTarget draws through an SDL renderer (the window's, or
// a software renderer over a surface when there is no display); RecordingRenderTarget is its headless
// twin that keeps the lists it was given, for tests.
#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  // Draws the list with its logical screen placed at (offsetX, offsetY) of the target, the rest of the
  // target (letter-box bars) cleared to black. Does not present.
  virtual void Draw(const DrawList& list, int offsetX, int offsetY) = 0;
  // Shows what was drawn (a window swaps buffers; offscreen targets do nothing).
  virtual void Present() = 0;
  // The pixels of the whole target, if it has pixels.
  virtual std::optional<Picture> ReadPixels() = 0;
};

// With SDL's software renderer a texture is a surface in memory that holds exactly the picture's
// pixels, so once uploaded the picture hands its pixels to the texture (PixelStore) and the pixels live
// once; reading them, or drawing the picture on another target, copies them back out of the surface.
// Such a texture is kept for as long as its picture lives, and given back to the picture when this
// target goes. A GPU's textures are not read back: there the picture keeps its pixels, which the
// texture (in video memory, lost on a device reset) is made from again when needed.
class SdlRenderTarget : public RenderTarget, public PixelStore {
 public:
  // Does not own `renderer`.
  explicit SdlRenderTarget(SDL_Renderer* renderer);
  ~SdlRenderTarget() override;
  void Draw(const DrawList& list, int offsetX, int offsetY) override;
  void Present() override;
  std::optional<Picture> ReadPixels() override;
  bool ReadBackPixels(const Picture& picture, std::vector<uint8_t>& out) override;
  size_t cachedTextures() const { return m_textures.size(); }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<const Picture> picture;
    uint64_t lastUse = 0;
  };
  SDL_Texture* TextureFor(const PicturePtr& picture);
  void DropUnused(bool unusedToo);
  // A turned quad: the picture (or, for a plain rectangle, one white pixel) copied at an angle.
  void DrawTurned(const DrawCommand& c, int ox, int oy);
  // Destroys the texture, first giving its pixels back to its picture if it still lives on them.
  void Release(CachedTexture& cached);

  SDL_Renderer* m_renderer;
  bool m_software = false;  // SDL's software renderer: textures are surfaces written in place
  std::unordered_map<const Picture*, CachedTexture> m_textures;
  uint64_t m_drawCount = 0;
  PicturePtr m_white;
};

// A software renderer drawing into an RGBA surface of a fixed size; needs no display.
class SurfaceRenderTarget : public RenderTarget {
 public:
  SurfaceRenderTarget(int width, int height);
  ~SurfaceRenderTarget() override;
  bool ok() const { return m_inner != nullptr; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  void Draw(const DrawList& list, int offsetX, int offsetY) override;
  void Present() override {}
  std::optional<Picture> ReadPixels() override;

 private:
  int m_width, m_height;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<SdlRenderTarget> m_inner;
};

class RecordingRenderTarget : public RenderTarget {
 public:
  void Draw(const DrawList& list, int, int) override {
    ++draws;
    last = list;
  }
  void Present() override { ++presents; }
  std::optional<Picture> ReadPixels() override { return std::nullopt; }
  int draws = 0;
  int presents = 0;
  DrawList last;
};

}  // namespace engine
