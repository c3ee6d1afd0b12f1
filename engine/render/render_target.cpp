#include "engine/render/render_target.h"

#include <SDL.h>

#include <cmath>

#include "engine/platform/sdl_runtime.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {
SDL_Rect ToSdl(const Rect& r, int ox, int oy) {
  // Round edges rather than sizes so neighbouring quads share their border exactly.
  int x0 = static_cast<int>(std::lround(r.x)) + ox, y0 = static_cast<int>(std::lround(r.y)) + oy;
  int x1 = static_cast<int>(std::lround(r.x + r.width)) + ox, y1 = static_cast<int>(std::lround(r.y + r.height)) + oy;
  return {x0, y0, x1 - x0, y1 - y0};
}
// The part `src` (fractions of the picture, top-left origin) in the picture's pixels.
SDL_Rect SourcePixels(const Rect& src, const Picture& picture) {
  const float pw = static_cast<float>(picture.width()), ph = static_cast<float>(picture.height());
  return {static_cast<int>(std::lround(src.x * pw)), static_cast<int>(std::lround(src.y * ph)),
          static_cast<int>(std::lround(src.width * pw)), static_cast<int>(std::lround(src.height * ph))};
}
}  // namespace

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer) : m_renderer(renderer) {
  EnsureSdlQuitAtExit();
  SDL_RendererInfo info{};
  m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderTarget::~SdlRenderTarget() {
  for (auto& [id, t] : m_textures) Release(t);
}

void SdlRenderTarget::Release(CachedTexture& cached) {
  if (PicturePtr picture = cached.picture.lock(); picture && picture->pixelStore() == this) {
    std::vector<uint8_t> pixels(static_cast<size_t>(picture->width()) * picture->height() * 4);
    ReadBackPixels(*picture, pixels);
    picture->TakePixelsBack(std::move(pixels));
  }
  SDL_DestroyTexture(cached.texture);
  cached.texture = nullptr;
}

bool SdlRenderTarget::ReadBackPixels(const Picture& picture, std::vector<uint8_t>& out) {
  auto it = m_textures.find(&picture);
  if (it == m_textures.end() || !it->second.texture || it->second.picture.expired()) return false;
  void* texels = nullptr;
  int pitch = 0;
  // A software renderer's streaming texture locks onto its surface itself, contents intact.
  if (SDL_LockTexture(it->second.texture, nullptr, &texels, &pitch) != 0) {
    Debug::LogError(std::string("Reading a texture back failed: ") + SDL_GetError());
    return false;
  }
  SDL_ConvertPixels(picture.width(), picture.height(), SDL_PIXELFORMAT_ARGB8888, texels, pitch, SDL_PIXELFORMAT_RGBA32,
                    out.data(), picture.width() * 4);
  SDL_UnlockTexture(it->second.texture);
  return true;
}

SDL_Texture* SdlRenderTarget::TextureFor(const PicturePtr& picture) {
  auto it = m_textures.find(picture.get());
  if (it != m_textures.end()) {
    // The same address may belong to a new picture once the old one is gone.
    if (it->second.picture.lock() == picture) {
      it->second.lastUse = m_drawCount;
      // Pixels fetched back (read by someone, or drawn elsewhere) are let go again: the texture has them.
      if (m_software && picture->holdsPixels()) picture->HandPixelsTo(this);
      return it->second.texture;
    }
    SDL_DestroyTexture(it->second.texture);
    m_textures.erase(it);
  }
  // ARGB8888 is the format SDL's blitters are fastest with; pictures are converted once, at upload.
  // A software renderer's texture is a surface in memory that can be written in place, so the picture
  // is converted straight into it and then lets go of its own pixels; a GPU's streaming texture would
  // keep a second copy in memory, so there the converted pixels pass through a buffer once.
  const bool inPlace = m_software;
  SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                     inPlace ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, picture->width(),
                                     picture->height());
  if (!t) {
    Debug::LogError(std::string("Texture creation failed: ") + SDL_GetError());
    return nullptr;
  }
  void* texels = nullptr;
  int pitch = 0;
  bool handOver = false;
  if (inPlace && SDL_LockTexture(t, nullptr, &texels, &pitch) == 0) {
    SDL_ConvertPixels(picture->width(), picture->height(), SDL_PIXELFORMAT_RGBA32, picture->pixels().data(),
                      picture->width() * 4, SDL_PIXELFORMAT_ARGB8888, texels, pitch);
    SDL_UnlockTexture(t);
    handOver = true;
  } else {
    std::vector<uint8_t> argb(picture->pixels().size());
    SDL_ConvertPixels(picture->width(), picture->height(), SDL_PIXELFORMAT_RGBA32, picture->pixels().data(),
                      picture->width() * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), picture->width() * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), picture->width() * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  m_textures[picture.get()] = {t, picture, m_drawCount};
  if (handOver) picture->HandPixelsTo(this);
  return t;
}

// Textures of pictures that are gone are released after every drawn frame (a list scrolled through
// its pictures would otherwise hold all of them); with `unusedToo`, also those unused for a while. A
// texture that holds its living picture's only pixels stays (releasing it would only move the pixels
// back into the picture).
void SdlRenderTarget::DropUnused(bool unusedToo) {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (!unusedToo && !it->second.picture.expired()) {
      ++it;
      continue;
    }
    PicturePtr picture = it->second.picture.lock();
    const bool onlyCopy = picture && picture->pixelStore() == this;
    if (!picture || (m_drawCount - it->second.lastUse > 600 && !onlyCopy)) {
      SDL_DestroyTexture(it->second.texture);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderTarget::Draw(const DrawList& list, int ox, int oy) {
  ++m_drawCount;
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  SDL_Rect screen{ox, oy, list.width, list.height};
  SDL_SetRenderDrawColor(m_renderer, list.clearColor.R8(), list.clearColor.G8(), list.clearColor.B8(), 255);
  SDL_RenderFillRect(m_renderer, &screen);
  for (const DrawCommand& c : list.commands) {
    SDL_Rect clip = screen;
    if (c.clipped) {
      SDL_Rect cr = ToSdl(c.clip, ox, oy);
      if (!SDL_IntersectRect(&screen, &cr, &clip)) continue;
    }
    SDL_RenderSetClipRect(m_renderer, &clip);
    if (c.angle != 0 || c.flipX) {
      DrawTurned(c, ox, oy);
      continue;
    }
    SDL_Rect dst = ToSdl(c.dst, ox, oy);
    if (dst.w <= 0 || dst.h <= 0 || c.color.a <= 0) continue;
    if (!c.picture || c.picture->empty()) {
      SDL_SetRenderDrawBlendMode(m_renderer, c.color.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(m_renderer, c.color.R8(), c.color.G8(), c.color.B8(), c.color.A8());
      SDL_RenderFillRect(m_renderer, &dst);
      continue;
    }
    SDL_Texture* t = TextureFor(c.picture);
    if (!t) continue;
    SDL_SetTextureColorMod(t, c.color.R8(), c.color.G8(), c.color.B8());
    SDL_SetTextureAlphaMod(t, c.color.A8());
    SDL_Rect src = SourcePixels(c.src, *c.picture);
    if (src.w <= 0 || src.h <= 0) continue;
    // Pictures drawn at their own size need no filtering, and software renderers copy them much faster.
    SDL_SetTextureScaleMode(t, src.w == dst.w && src.h == dst.h ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(m_renderer, t, &src, &dst);
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  DropUnused(m_drawCount % 120 == 0);
}

void SdlRenderTarget::DrawTurned(const DrawCommand& c, int ox, int oy) {
  if (c.dst.width <= 0 || c.dst.height <= 0 || c.color.a <= 0) return;
  const bool plain = !c.picture || c.picture->empty();
  if (plain && !m_white) m_white = std::make_shared<Picture>(1, 1, Rgba{255, 255, 255, 255});
  const PicturePtr& picture = plain ? m_white : c.picture;
  SDL_Texture* t = TextureFor(picture);
  if (!t) return;
  SDL_SetTextureColorMod(t, c.color.R8(), c.color.G8(), c.color.B8());
  SDL_SetTextureAlphaMod(t, c.color.A8());
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_Rect src = SourcePixels(plain ? Rect{0, 0, 1, 1} : c.src, *picture);
  if (src.w <= 0 || src.h <= 0) return;
  SDL_FRect dst{c.dst.x + static_cast<float>(ox), c.dst.y + static_cast<float>(oy), c.dst.width, c.dst.height};
  SDL_RenderCopyExF(m_renderer, t, &src, &dst, c.angle, nullptr, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderTarget::Present() { SDL_RenderPresent(m_renderer); }

std::optional<Picture> SdlRenderTarget::ReadPixels() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) {
    Debug::LogError(std::string("Reading the frame failed: ") + SDL_GetError());
    return std::nullopt;
  }
  Picture p(w, h);
  p.pixels() = std::move(px);
  return p;
}

SurfaceRenderTarget::SurfaceRenderTarget(int width, int height) : m_width(width), m_height(height) {
  m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
  if (!m_renderer) {
    Debug::LogError(std::string("Offscreen renderer failed: ") + SDL_GetError());
    return;
  }
  m_inner = std::make_unique<SdlRenderTarget>(m_renderer);
}

SurfaceRenderTarget::~SurfaceRenderTarget() {
  m_inner.reset();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_surface) SDL_FreeSurface(m_surface);
}

void SurfaceRenderTarget::Draw(const DrawList& list, int ox, int oy) {
  if (m_inner) m_inner->Draw(list, ox, oy);
}

std::optional<Picture> SurfaceRenderTarget::ReadPixels() {
  if (!m_surface) return std::nullopt;
  Picture p(m_width, m_height);
  auto& px = p.pixels();
  SDL_LockSurface(m_surface);
  SDL_ConvertPixels(m_width, m_height, SDL_PIXELFORMAT_ARGB8888, m_surface->pixels, m_surface->pitch,
                    SDL_PIXELFORMAT_RGBA32, px.data(), m_width * 4);
  SDL_UnlockSurface(m_surface);
  return p;
}

}  // namespace engine
