// A picture in memory: RGBA pixels, 8 bits per channel, rows top to bottom, straight alpha.
// Decodes PNG and JPEG (through SDL2_image) and encodes PNG; the renderer makes textures from it.
// A renderer whose textures are plain memory it can read back may take a shared picture's pixels over
// (HandPixelsTo): the picture then keeps only its size, and reading its pixels asks the renderer for
// them back, so every reader sees the same picture whether it was drawn or not.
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

class Picture;

// Holds the pixels of pictures handed to it (a renderer's textures) and gives them back on request.
class PixelStore {
 public:
  // Writes the RGBA pixels of `picture` into `out` (already width * height * 4 bytes); false when it
  // no longer holds them.
  virtual bool ReadBackPixels(const Picture& picture, std::vector<uint8_t>& out) = 0;

 protected:
  ~PixelStore() = default;
};

class Picture {
 public:
  // Larger sides are refused before decoding, so that a small file cannot claim gigabytes of pixels.
  static constexpr int kMaxSide = 8192;

  Picture() = default;
  // A picture of the given size, every pixel set to `fill`.
  Picture(int width, int height, Rgba fill = {0, 0, 0, 0});
  // Copies and moves carry the pixels themselves, fetched back from a store if need be.
  Picture(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(const Picture& other);
  Picture& operator=(Picture&& other) noexcept;
  ~Picture() = default;

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool empty() const { return m_width == 0 || m_height == 0; }
  // width * height * 4 bytes; fetched back from the store first when the pixels were handed over.
  const std::vector<uint8_t>& pixels() const {
    if (m_store) FetchPixels();
    return m_pixels;
  }
  std::vector<uint8_t>& pixels() {
    if (m_store) FetchPixels();
    return m_pixels;
  }

  // Whether the picture holds its pixels itself (false while a store holds them).
  bool holdsPixels() const { return m_store == nullptr; }
  // The store holding the pixels, if any.
  const PixelStore* pixelStore() const { return m_store; }
  // Frees the pixels, which `store` now holds (it has copied them); refused (false) when another store
  // holds them already or the picture is empty. Main thread only, like every use of a shared picture.
  bool HandPixelsTo(PixelStore* store) const;
  // Called by the holding store when it lets go of the pixels: the picture keeps them again.
  void TakePixelsBack(std::vector<uint8_t>&& pixels) const;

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
  // Asks the store for the pixels; a store that lost them leaves the picture transparent black.
  void FetchPixels() const;

  int m_width = 0;
  int m_height = 0;
  // Mutable: handing the pixels over and fetching them back changes where they live, not the picture.
  mutable std::vector<uint8_t> m_pixels;
  mutable PixelStore* m_store = nullptr;
};

}  // namespace engine
