#include "engine/render/text/emoji.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "engine/render/text/font_cache.h"
#include "engine/render/text/text_libraries.h"

namespace engine::text {

namespace {
constexpr const char* kEmojiFamily = "Noto Color Emoji";
// The colour bitmaps of the font come in one strike; asking for it avoids a blurry rescale.
constexpr int kStrikeSize = 109;
}  // namespace

std::string RegionalIndicators(std::string_view countryCode) {
  if (countryCode.size() != 2) return {};
  std::string out;
  for (char c : countryCode) {
    if (c < 'A' || c > 'Z') return {};
    const uint32_t cp = 0x1F1E6u + static_cast<uint32_t>(c - 'A');
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::optional<Picture> RenderEmoji(std::string_view utf8, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<Picture> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (utf8.empty()) return fail("nothing to draw");
  Face* face = FontCache::Instance().Get(kEmojiFamily, kStrikeSize, false);
  if (!face) return fail(std::string(kEmojiFamily) + " is not installed");
  const std::string text(utf8);
  SDL_Surface* s = Ttf().renderUtf8Blended(face->Prepare("Zyyy", false), text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return fail(TTF_GetError());
  SDL_Surface* argb =
      s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  std::optional<Picture> out;
  if (argb && argb->w > 0 && argb->h > 0) {
    Picture p(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        const uint32_t v = row[x];
        p.SetPixel(x, y,
                   {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                    static_cast<uint8_t>(v >> 24)});
      }
    }
    SDL_UnlockSurface(argb);
    out = std::move(p);
  }
  if (argb && argb != s) SDL_FreeSurface(argb);
  SDL_FreeSurface(s);
  if (!out) return fail("the emoji font drew nothing");
  return out;
}

}  // namespace engine::text
