#include "engine/render/picture_tools.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/sdl_runtime.h"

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
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) {
    SetError(error, SDL_GetError());
    return std::nullopt;
  }
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!s) {
    SetError(error, std::string("cannot rasterise SVG: ") + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    SetError(error, SDL_GetError());
    return std::nullopt;
  }
  Picture out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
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
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeSvg(text, width, height, error);
}

bool SavePng(const Picture& picture, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes = picture.EncodePng(error);
  if (bytes.empty()) return false;
  std::string tmp = path + ".tmp";
  {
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
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

double PictureDifference(const Picture& a, const Picture& b, int channelTolerance) {
  if (a.width() != b.width() || a.height() != b.height()) return 1.0;
  if (a.empty()) return 0.0;
  const auto& pa = a.pixels();
  const auto& pb = b.pixels();
  size_t differing = 0;
  for (size_t i = 0; i < pa.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(pa[i + c]) - int(pb[i + c])));
    if (worst > channelTolerance) ++differing;
  }
  return static_cast<double>(differing) / (static_cast<double>(pa.size()) / 4);
}

}  // namespace engine
