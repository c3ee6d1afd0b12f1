/*
 * Pictures are made from SVG text, written out as PNG, compared and shrunk here. LoadSvg only
 * reads a file and leaves the rest to DecodeSvg, which goes from text to SDL surface to RGBA
 * surface to Picture. Failures come back as an empty optional or false, with the reason in `error`
 * where the caller passed one. PictureDifference and ScaleDown work on the pixel bytes alone and
 * touch neither SDL nor files.
 */
#include "engine/render/picture_tools.h"

#include <SDL.h>

#include "engine/platform/sdl_runtime.h"
#include "engine/render/sdl_image_library.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
}  // namespace

std::optional<Picture> DecodeSvg(std::string_view svg, int width, int height, std::string* error) {
  EnsureSdlQuitAtExit();
  if (width <= 0 || height <= 0 || width > Picture::kMaxSide || height > Picture::kMaxSide) {
    SetError(error, "bad SVG size");
    return std::nullopt;
  }
  // Only documents that are SVG at all reach the rasteriser (it leaks on some malformed input).
  if (svg.find("<svg") == std::string_view::npos) {
    SetError(error, "not an SVG document");
    return std::nullopt;
  }
  std::string missing;
  const SdlImageLibrary* image = SdlImageLibrary::Get(&missing);
  if (!image) {
    SetError(error, missing);
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) {
    SetError(error, SDL_GetError());
    return std::nullopt;
  }
  // The stream reads the bytes of `svg` in place, so they must stay alive until it is closed. The
  // loader leaves the stream open, hence the close before the result is checked, which covers the
  // failure path too.
  SDL_Surface* s = image->loadSizedSvg(rw, width, height);
  SDL_RWclose(rw);
  if (!s) {
    SetError(error, std::string("cannot rasterise SVG: ") + SDL_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    SetError(error, SDL_GetError());
    return std::nullopt;
  }
  // The size comes from the surface, not from the request: a drawing twice as wide as high, asked
  // for at 64 x 64, gives 64 x 32.
  Picture out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Surface rows may be padded to `pitch` bytes while the picture's rows are packed, so each row
    // is copied on its own.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::memcpy(&out.pixels()[static_cast<size_t>(y) * rgba->w * 4], row, static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

std::optional<Picture> LoadSvg(const std::string& path, int width, int height, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path);
    return std::nullopt;
  }
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeSvg(text, width, height, error);
}

bool SavePng(const Picture& picture, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes = picture.EncodePng(error);
  if (bytes.empty()) return false;
  std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream before the file is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      SetError(error, "cannot write " + path);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    SetError(error, "cannot write " + path + ": " + ec.message());
    // This call overwrites `ec`, so the message has to be taken from it first.
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

double PictureDifference(const Picture& a, const Picture& b, int channelTolerance) {
  if (a.width() != b.width() || a.height() != b.height()) return 1.0;
  // Two empty pictures count as equal; going on would divide zero by zero.
  if (a.empty()) return 0.0;
  const auto& pa = a.pixels();
  const auto& pb = b.pixels();
  size_t differing = 0;
  for (size_t i = 0; i < pa.size(); i += 4) {
    int worst = 0;
    // Alpha counts like a colour: with a tolerance of 8, a pixel whose alpha alone is off by 9
    // differs.
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(pa[i + c]) - int(pb[i + c])));
    if (worst > channelTolerance) ++differing;
  }
  return static_cast<double>(differing) / (static_cast<double>(pa.size()) / 4);
}

Picture ScaleDown(const Picture& picture, int maxWidth, int maxHeight) {
  const int sw = picture.width(), sh = picture.height();
  // Limits below 1 are raised to 1, and a side is never enlarged.
  const int w = std::max(1, std::min(sw, maxWidth)), h = std::max(1, std::min(sh, maxHeight));
  if (picture.empty() || (w == sw && h == sh)) return picture;
  Picture out(w, h);
  const std::vector<uint8_t>& src = picture.pixels();
  std::vector<uint8_t>& dst = out.pixels();
  // One row of sums over the source rows of an output row (colours premultiplied by alpha), then
  // summed across the source columns of each output pixel: memory stays one source row wide.
  std::vector<uint64_t> rowSums(size_t(sw) * 4);
  for (int y = 0; y < h; ++y) {
    // Source rows y0 up to but not including y1 feed output row y. Shrinking 5 rows to 2 gives 0-1
    // and 2-4, without gaps or overlap; the 64-bit product cannot overflow.
    const int y0 = int(int64_t(y) * sh / h), y1 = std::max(y0 + 1, int(int64_t(y + 1) * sh / h));
    std::fill(rowSums.begin(), rowSums.end(), 0);
    for (int sy = y0; sy < y1; ++sy) {
      const uint8_t* row = src.data() + size_t(sy) * sw * 4;
      for (int sx = 0; sx < sw; ++sx) {
        const uint8_t* p = row + size_t(sx) * 4;
        uint64_t* acc = rowSums.data() + size_t(sx) * 4;
        acc[0] += uint64_t(p[0]) * p[3];
        acc[1] += uint64_t(p[1]) * p[3];
        acc[2] += uint64_t(p[2]) * p[3];
        acc[3] += p[3];
      }
    }
    for (int x = 0; x < w; ++x) {
      const int x0 = int(int64_t(x) * sw / w), x1 = std::max(x0 + 1, int(int64_t(x + 1) * sw / w));
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int sx = x0; sx < x1; ++sx) {
        const uint64_t* acc = rowSums.data() + size_t(sx) * 4;
        r += acc[0];
        g += acc[1];
        b += acc[2];
        a += acc[3];
      }
      uint8_t* q = dst.data() + (size_t(y) * w + x) * 4;
      const uint64_t count = uint64_t(y1 - y0) * (x1 - x0);
      // Fully transparent areas have no weight to divide by.
      if (a == 0) {
        q[0] = q[1] = q[2] = q[3] = 0;
        continue;
      }
      // Colours divide by the alpha sum, alpha by the pixel count, both rounded to nearest. Opaque
      // red beside a transparent green pixel gives r = 65025 / 255 = 255, g = 0 and alpha (255 +
      // 1) / 2 = 128, so hidden colours do not bleed in.
      q[0] = uint8_t((r + a / 2) / a);
      q[1] = uint8_t((g + a / 2) / a);
      q[2] = uint8_t((b + a / 2) / a);
      q[3] = uint8_t((a + count / 2) / count);
    }
  }
  return out;
}

}  // namespace engine
