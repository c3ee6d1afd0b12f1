/*
 * Decoding runs as a chain of gates: Sniff picks the format from the first bytes, PngSize or
 * JpegSize reads the claimed size, the limits are checked, and only then does the image library
 * see the data. Its surface is converted to RGBA and copied into a Picture. EncodePng goes the
 * other way, through an SDL stream whose callbacks append to a vector. Pixel access in between
 * goes through pixels(), which first brings back pixels held by a PixelStore, so m_store and
 * m_pixels have to change together.
 */
#include "engine/render/picture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/platform/atomic_file.h"
#include "engine/render/sdl_image_library.h"

namespace engine {
namespace {

enum class Format { Unknown, Png, Jpeg };

uint32_t ReadBe32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t ReadBe16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

// Each length test comes before the bytes are touched, so empty or very short input ends as
// Unknown.
Format Sniff(std::span<const uint8_t> b) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return Format::Png;
  if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return Format::Jpeg;
  return Format::Unknown;
}

// Reads the size from the header so that oversized pictures are refused before any pixel is decoded.
bool PngSize(std::span<const uint8_t> b, uint32_t& w, uint32_t& h) {
  // The 8-byte signature is followed by a 4-byte chunk length, the type at 12, the width at 16 and
  // the height at 20, so 24 bytes are enough.
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  w = ReadBe32(b.data() + 16);
  h = ReadBe32(b.data() + 20);
  return true;
}

// Walks the segments after the two-byte start marker until a frame header gives the size. With FF
// E0 00 10 at offset 2, len is 16 and the next marker is looked for at 2 + 2 + 16 = 20. Running
// out of bytes first returns false.
bool JpegSize(std::span<const uint8_t> b, uint32_t& w, uint32_t& h) {
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xff) return false;
    uint8_t marker = b[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a length
      i += 2;
      continue;
    }
    uint32_t len = ReadBe16(b.data() + i + 2);
    // The length counts its own two bytes, so a smaller value cannot be valid.
    if (len < 2) return false;
    // C4, C8 and CC lie within the frame header range but do not start a frame: C4 holds Huffman
    // tables, CC arithmetic coding settings, and C8 is reserved.
    bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (sof) {
      // The size fields end at i + 9, while the loop has only checked i + 4.
      if (i + 9 > b.size()) return false;
      h = ReadBe16(b.data() + i + 5);
      w = ReadBe16(b.data() + i + 7);
      return true;
    }
    i += 2 + len;
  }
  return false;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// An SDL write stream that appends to a byte vector.
size_t VectorWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
  auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
  const auto* p = static_cast<const uint8_t*>(ptr);
  out->insert(out->end(), p, p + size * num);
  // SDL expects the number of objects written, not bytes.
  return num;
}
Sint64 VectorSize(SDL_RWops* ctx) {
  return Sint64(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
}
Sint64 VectorSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
  // Only "where am I" queries are answered; the PNG writer never moves backwards.
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return VectorSize(ctx);
  return -1;
}
size_t VectorRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int VectorClose(SDL_RWops* ctx) {
  // Frees only the stream; the vector belongs to EncodePng.
  SDL_FreeRW(ctx);
  return 0;
}

}  // namespace

Picture::Picture(int width, int height, Rgba fill) : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0) {
  m_pixels.resize(size_t(m_width) * size_t(m_height) * 4);
  for (size_t i = 0; i < m_pixels.size(); i += 4) {
    m_pixels[i] = fill.r;
    m_pixels[i + 1] = fill.g;
    m_pixels[i + 2] = fill.b;
    m_pixels[i + 3] = fill.a;
  }
}

Picture::Picture(const Picture& other) : m_width(other.m_width), m_height(other.m_height), m_pixels(other.pixels()) {}

Picture::Picture(Picture&& other) noexcept : m_width(other.m_width), m_height(other.m_height) {
  if (other.m_store) other.FetchPixels();
  m_pixels = std::move(other.m_pixels);
  other.m_width = other.m_height = 0;
  other.m_pixels.clear();
}

Picture& Picture::operator=(const Picture& other) {
  // The copy is finished before this picture changes, so a failed allocation leaves it as it was.
  if (this != &other) *this = Picture(other);
  return *this;
}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this == &other) return *this;
  // Only pictures not yet shared are assigned to, and only shared ones are ever handed over.
  if (other.m_store) other.FetchPixels();
  m_width = other.m_width;
  m_height = other.m_height;
  m_pixels = std::move(other.m_pixels);
  m_store = nullptr;
  // The source becomes a 0 x 0 picture, so its size still agrees with its empty vector.
  other.m_width = other.m_height = 0;
  other.m_pixels.clear();
  return *this;
}

bool Picture::HandPixelsTo(PixelStore* store) const {
  if (!store || m_store || empty()) return false;
  // Swapping with a temporary releases the memory; clear() would keep the capacity.
  std::vector<uint8_t>().swap(m_pixels);
  m_store = store;
  return true;
}

void Picture::TakePixelsBack(std::vector<uint8_t>&& pixels) const {
  m_store = nullptr;
  m_pixels = std::move(pixels);
  // Keeps the vector at width * height * 4 bytes whatever the store passed: a short one is padded
  // with zeros, a long one cut.
  m_pixels.resize(size_t(m_width) * size_t(m_height) * 4);
}

void Picture::FetchPixels() const {
  PixelStore* store = m_store;
  // Cleared before the store is called, so a pixels() call from inside ReadBackPixels does not
  // come back here.
  m_store = nullptr;
  m_pixels.assign(size_t(m_width) * size_t(m_height) * 4, 0);
  store->ReadBackPixels(*this, m_pixels);
}

Rgba Picture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
  // Row first, then column, 4 bytes each: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3)
  // * 4 = 92.
  const uint8_t* p = &pixels()[(size_t(y) * m_width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Picture::SetPixel(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  uint8_t* p = &pixels()[(size_t(y) * m_width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Picture::FillRect(int x, int y, int w, int h, Rgba c) {
  // With x = -2 and w = 5, columns 0 to 2 are filled; a rectangle wholly outside leaves the loops
  // nothing to do.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, m_width), y1 = std::min(y + h, m_height);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) SetPixel(xx, yy, c);
}

std::optional<Picture> Picture::Decode(std::span<const uint8_t> bytes, std::string* error) {
  return Decode(bytes, Limits{}, error);
}

std::optional<Picture> Picture::Decode(std::span<const uint8_t> bytes, const Limits& limits, std::string* error) {
  Format format = Sniff(bytes);
  uint32_t w = 0, h = 0;
  bool sized = false;
  switch (format) {
    case Format::Png: sized = PngSize(bytes, w, h); break;
    case Format::Jpeg: sized = JpegSize(bytes, w, h); break;
    case Format::Unknown: SetError(error, "not a PNG or JPEG picture"); return std::nullopt;
  }
  if (!sized || w == 0 || h == 0) {
    SetError(error, "damaged picture header");
    return std::nullopt;
  }
  // The product is taken in 64 bits, since 65536 x 65536 would wrap to 0 in 32.
  if (w > uint32_t(limits.maxSide) || h > uint32_t(limits.maxSide) ||
      uint64_t(w) * uint64_t(h) > uint64_t(limits.maxPixels)) {
    SetError(error, "picture too large: " + std::to_string(w) + "x" + std::to_string(h));
    return std::nullopt;
  }

  std::string missing;
  const SdlImageLibrary* image = SdlImageLibrary::Get(&missing);
  if (!image) {
    SetError(error, missing);
    return std::nullopt;
  }
  SDL_RWops* src = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!src) {
    SetError(error, SDL_GetError());
    return std::nullopt;
  }
  // The 1 makes the loader close src, on failure too, so it is not closed here.
  SDL_Surface* surface = image->loadTyped(src, 1, format == Format::Png ? "PNG" : "JPG");
  if (!surface) {
    SetError(error, std::string("cannot decode picture: ") + SDL_GetError());
    return std::nullopt;
  }
  // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is the layout
  // of m_pixels.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) {
    SetError(error, std::string("cannot convert picture: ") + SDL_GetError());
    return std::nullopt;
  }
  Picture out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may be wider than width * 4.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
    std::memcpy(&out.m_pixels[size_t(y) * out.m_width * 4], row, size_t(out.m_width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

std::optional<Picture> Picture::LoadFile(const std::string& path, std::string* error) {
  return LoadFile(path, Limits{}, error);
}

std::optional<Picture> Picture::LoadFile(const std::string& path, const Limits& limits, std::string* error) {
  std::string bytes, readError;
  if (!ReadFile(path, &bytes, &readError, kMaxFileBytes)) {
    SetError(error, readError);
    return std::nullopt;
  }
  return Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), limits, error);
}

std::vector<uint8_t> Picture::EncodePng(std::string* error) const {
  std::vector<uint8_t> out;
  if (empty()) {
    SetError(error, "empty picture");
    return out;
  }
  std::string missing;
  const SdlImageLibrary* image = SdlImageLibrary::Get(&missing);
  if (!image) {
    SetError(error, missing);
    return out;
  }
  // The surface borrows the picture's pixels without copying them, and freeing it leaves them
  // alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels().data()), m_width, m_height,
                                                            32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    SetError(error, SDL_GetError());
    return out;
  }
  SDL_RWops* dst = SDL_AllocRW();
  if (!dst) {
    SDL_FreeSurface(surface);
    SetError(error, SDL_GetError());
    return out;
  }
  dst->type = SDL_RWOPS_UNKNOWN;
  dst->size = VectorSize;
  dst->seek = VectorSeek;
  dst->read = VectorRead;
  dst->write = VectorWrite;
  dst->close = VectorClose;
  dst->hidden.unknown.data1 = &out;
  // The 1 has the writer close dst, which ends in VectorClose, so the stream is gone before out is
  // returned.
  int rc = image->savePng(surface, dst, 1);
  SDL_FreeSurface(surface);
  if (rc != 0) {
    SetError(error, std::string("cannot encode PNG: ") + SDL_GetError());
    // Drops whatever was written before the failure, so callers can take an empty result as the
    // sign of an error.
    out.clear();
  }
  return out;
}

}  // namespace engine
