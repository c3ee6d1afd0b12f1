#include "storage/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace gzip {

namespace {
// zlib takes 32-bit lengths; feed large buffers in slices.
constexpr size_t kSlice = 1u << 30;
}  // namespace

bool Compress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error, int level) {
  out.clear();
  z_stream zs{};
  // 15 window bits + 16 selects the gzip wrapper.
  if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    error = "gzip: cannot initialise the compressor";
    return false;
  }
  out.resize(deflateBound(&zs, static_cast<uLong>(std::min(size, kSlice))) + 64);
  size_t inPos = 0;
  size_t outPos = 0;
  int rc = Z_OK;
  do {
    size_t inChunk = std::min(size - inPos, kSlice);
    zs.next_in = const_cast<Bytef*>(data + inPos);
    zs.avail_in = static_cast<uInt>(inChunk);
    inPos += inChunk;
    int flush = inPos == size ? Z_FINISH : Z_NO_FLUSH;
    do {
      if (outPos == out.size()) out.resize(out.size() * 2);
      size_t room = std::min(out.size() - outPos, kSlice);
      zs.next_out = out.data() + outPos;
      zs.avail_out = static_cast<uInt>(room);
      rc = deflate(&zs, flush);
      outPos += room - zs.avail_out;
      if (rc == Z_STREAM_ERROR) {
        deflateEnd(&zs);
        error = "gzip: compression failed";
        return false;
      }
    } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
  } while (inPos < size);
  deflateEnd(&zs);
  out.resize(outPos);
  return true;
}

bool Decompress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error, size_t maxSize) {
  out.clear();
  if (size < 18 || data[0] != 0x1f || data[1] != 0x8b) {
    error = "gzip: not a gzip file";
    return false;
  }
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) {
    error = "gzip: cannot initialise the decompressor";
    return false;
  }
  size_t inPos = 0;
  bool ended = false;
  unsigned char buffer[64 * 1024];
  while (true) {
    if (zs.avail_in == 0 && inPos < size) {
      size_t chunk = std::min(size - inPos, kSlice);
      zs.next_in = const_cast<Bytef*>(data + inPos);
      zs.avail_in = static_cast<uInt>(chunk);
      inPos += chunk;
    }
    zs.next_out = buffer;
    zs.avail_out = sizeof buffer;
    int rc = inflate(&zs, Z_NO_FLUSH);
    size_t produced = sizeof buffer - zs.avail_out;
    if (out.size() + produced > maxSize) {
      inflateEnd(&zs);
      error = "gzip: decompressed data exceeds the size limit";
      return false;
    }
    out.insert(out.end(), buffer, buffer + produced);
    if (rc == Z_STREAM_END) {
      ended = true;
      size_t rest = zs.avail_in + (size - inPos);
      if (rest == 0) break;
      // Another member may follow; anything else is an error.
      const uint8_t* next = zs.next_in;
      if (zs.avail_in < 2 || next[0] != 0x1f || next[1] != 0x8b) {
        inflateEnd(&zs);
        error = "gzip: unexpected data after the end of the compressed stream";
        return false;
      }
      inflateReset(&zs);
      ended = false;
      continue;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && zs.avail_in == 0 && inPos == size) break;  // input ran out mid-member
    inflateEnd(&zs);
    error = std::string("gzip: ") + (zs.msg ? zs.msg : "invalid compressed data");
    return false;
  }
  inflateEnd(&zs);
  if (!ended) {
    error = "gzip: unexpected end of the compressed data";
    return false;
  }
  return true;
}

}  // namespace gzip
