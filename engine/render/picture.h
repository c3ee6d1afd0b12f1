// A picture in memory: RGBA pixels, 8 bits per channel, rows top to bottom, straight alpha.
// Decodes PNG and JPEG (through SDL2_image) and encodes PNG; the renderer makes textures from it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

class Picture {
 public:
  // Larger sides are refused before decoding, so that a small file cannot claim gigabytes of pixels.
  static constexpr int kMaxSide = 8192;

  Picture() = default;
  // A picture of the given size, every pixel set to `fill`.
  Picture(int width, int height, Rgba fill = {0, 0, 0, 0});

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool empty() const { return m_width == 0 || m_height == 0; }
  // width * height * 4 bytes.
  const std::vector<uint8_t>& pixels() const { return m_pixels; }
  std::vector<uint8_t>& pixels() { return m_pixels; }

  Rgba GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba c);
  // Fills the rectangle clipped to the picture.
  void FillRect(int x, int y, int w, int h, Rgba c);

  // Caps on what a picture may claim in its header, checked before any pixel is decoded.
  struct Limits {
    int maxSide = kMaxSide;
    int64_t maxPixels = int64_t{kMaxSide} * kMaxSide;
  };
  // Files larger than this are not read as pictures.
  static constexpr size_t kMaxFileBytes = size_t(32) << 20;

  // Decodes PNG or JPEG bytes. Other formats, damaged data and pictures over `limits` give nothing
  // and, when `error` is given, a reason.
  static std::optional<Picture> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
  static std::optional<Picture> Decode(std::span<const uint8_t> bytes, const Limits& limits, std::string* error);
  // Reads a regular file of at most kMaxFileBytes (without blocking on a FIFO) and decodes it.
  static std::optional<Picture> LoadFile(const std::string& path, std::string* error = nullptr);
  static std::optional<Picture> LoadFile(const std::string& path, const Limits& limits, std::string* error);

  // PNG bytes of the picture; empty (with a reason) when the picture is empty or encoding fails.
  std::vector<uint8_t> EncodePng(std::string* error = nullptr) const;

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<uint8_t> m_pixels;
};

}  // namespace engine
