/*
 * Packs and unpacks gzip buffers by trying libdeflate in one call first and falling back to zlib's
 * streaming loops. Both routes write to the same output vector, and the zlib functions clear it
 * first, so nothing of a failed first try survives. The libdeflate objects are kept per thread and
 * reused between calls, while each zlib stream lives for one call and is ended on every way out
 * after its initialisation.
 */
#include "storage/gzip.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace gzip {

namespace {
// zlib takes 32-bit lengths; feed large buffers in slices.
constexpr size_t kSlice = 1u << 30;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// A compressor holds about half a megabyte of tables; each thread that writes keeps one per level.
libdeflate_compressor* CompressorFor(int level) {
  thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor;
  thread_local int compressorLevel = -1;
  // The thread holds a single compressor, for the level last asked for, so calls at levels 6, 9
  // and 6 allocate three times. The returned pointer stays owned by the thread and is valid until
  // a call with another level replaces it.
  if (!compressor || compressorLevel != level) {
    compressor.reset(libdeflate_alloc_compressor(level));
    compressorLevel = compressor ? level : -1;
  }
  return compressor.get();
}

libdeflate_decompressor* Decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
  return decompressor.get();
}

bool ZlibCompress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error, int level);
bool ZlibDecompress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error, size_t maxSize,
                    size_t firstGuess);
}  // namespace

bool Compress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error, int level) {
  // Other levels, such as zlib's default of -1, go straight to zlib.
  if (level >= 0 && level <= 9) {
    if (libdeflate_compressor* c = CompressorFor(level)) {
      out.resize(libdeflate_gzip_compress_bound(c, size));
      size_t written = libdeflate_gzip_compress(c, data, size, out.data(), out.size());
      if (written > 0) {
        out.resize(written);
        return true;
      }
    }
  }
  return ZlibCompress(data, size, out, error, level);
}

bool Decompress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error, size_t maxSize) {
  out.clear();
  // A 10-byte header and an 8-byte trailer make 18 the least possible size; the check also keeps
  // the trailer reads below inside the buffer.
  if (size < 18 || data[0] != 0x1f || data[1] != 0x8b) {
    error = "gzip: not a gzip file";
    return false;
  }
  // The trailer's length field (the size modulo 2^32 of the last member) is a good first guess, but
  // only a guess: deflate cannot expand more than about 1032 to 1, so a larger claim is not believed.
  uint32_t hint = static_cast<uint32_t>(data[size - 4]) | static_cast<uint32_t>(data[size - 3]) << 8 |
                  static_cast<uint32_t>(data[size - 2]) << 16 | static_cast<uint32_t>(data[size - 1]) << 24;
  // For 100 input bytes the ceiling is 103200: a claim of 5000 is kept and takes the fast path,
  // while a claim of 200000 is cut to 103200, no longer equals the hint and goes to zlib.
  const size_t believable = std::min<size_t>({hint, size * 1032, maxSize});
  // One member whose length field is its size: libdeflate decompresses it into a buffer of exactly that
  // size and checks the CRC and length. Anything else goes to zlib.
  if (believable == hint) {
    if (libdeflate_decompressor* d = Decompressor()) {
      // At least one byte, so that the output pointer is not null for an empty member.
      out.resize(std::max<size_t>(hint, 1));
      size_t used = 0, produced = 0;
      // Requiring all input to be used sends a file with a second member to zlib instead of
      // returning the first member alone.
      if (libdeflate_gzip_decompress_ex(d, data, size, out.data(), hint, &used, &produced) == LIBDEFLATE_SUCCESS &&
          used == size && produced == hint) {
        out.resize(produced);
        return true;
      }
    }
  }
  return ZlibDecompress(data, size, out, error, maxSize, believable);
}

namespace {
bool ZlibCompress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error, int level) {
  out.clear();
  z_stream zs{};
  // 15 window bits + 16 selects the gzip wrapper.
  if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    error = "gzip: cannot initialise the compressor";
    return false;
  }
  // The bound covers the first slice only; output of larger inputs grows by doubling in the loop.
  // The extra 64 bytes also keep the size above zero, which doubling needs.
  out.resize(deflateBound(&zs, static_cast<uLong>(std::min(size, kSlice))) + 64);
  size_t inPos = 0;
  size_t outPos = 0;
  int rc = Z_OK;
  // The body runs once even for empty input, so that Z_FINISH is still issued and a complete empty
  // member comes out. An input of 1.5 GiB takes two passes: 1 GiB without a flush, then the rest
  // with Z_FINISH.
  do {
    size_t inChunk = std::min(size - inPos, kSlice);
    zs.next_in = const_cast<Bytef*>(data + inPos);
    zs.avail_in = static_cast<uInt>(inChunk);
    inPos += inChunk;
    int flush = inPos == size ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer may mean that deflate holds more, so the slice is done only when space
    // is left over, and the last one only at Z_STREAM_END.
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

bool ZlibDecompress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error, size_t maxSize,
                    size_t believable) {
  out.clear();
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) {
    error = "gzip: cannot initialise the decompressor";
    return false;
  }
  // The spare byte leaves room beyond a correct guess, so the stream can reach its end without
  // growing the buffer.
  out.resize(std::max<size_t>(believable, 1024) + 1);
  size_t inPos = 0;
  size_t outPos = 0;
  bool ended = false;
  auto fail = [&](const std::string& message) {
    inflateEnd(&zs);
    out.clear();
    error = message;
    return false;
  };
  while (true) {
    if (zs.avail_in == 0 && inPos < size) {
      size_t chunk = std::min(size - inPos, kSlice);
      zs.next_in = const_cast<Bytef*>(data + inPos);
      zs.avail_in = static_cast<uInt>(chunk);
      inPos += chunk;
    }
    if (outPos == out.size()) {
      if (out.size() > maxSize) return fail("gzip: decompressed data exceeds the size limit");
      // Growth stops one byte past the limit, which is enough to prove an overrun: with a limit of
      // 5000 and a guess of 0, the sizes are 1025, 2050, 4100 and 5001.
      out.resize(std::min(out.size() * 2, maxSize + 1));
    }
    size_t room = std::min(out.size() - outPos, kSlice);
    zs.next_out = out.data() + outPos;
    zs.avail_out = static_cast<uInt>(room);
    int rc = inflate(&zs, Z_NO_FLUSH);
    outPos += room - zs.avail_out;
    if (outPos > maxSize) return fail("gzip: decompressed data exceeds the size limit");
    if (rc == Z_STREAM_END) {
      ended = true;
      // Unread input is what is left of the current slice plus the slices not yet handed to zlib.
      size_t rest = zs.avail_in + (size - inPos);
      if (rest == 0) break;
      // Another member may follow; anything else is an error.
      const uint8_t* next = zs.next_in;
      if (zs.avail_in < 2 || next[0] != 0x1f || next[1] != 0x8b)
        return fail("gzip: unexpected data after the end of the compressed stream");
      // The reset keeps the input position, and outPos is left alone, so the next member is
      // appended and the limit applies to all members together.
      inflateReset(&zs);
      ended = false;
      continue;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && zs.avail_out > 0 && zs.avail_in == 0 && inPos == size) break;  // input ran out
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) continue;  // output full: grow and go on
    return fail(std::string("gzip: ") + (zs.msg ? zs.msg : "invalid compressed data"));
  }
  inflateEnd(&zs);
  // Input that stops inside a later member fails as well, and the output of the members before it
  // is dropped.
  if (!ended) {
    out.clear();
    error = "gzip: unexpected end of the compressed data";
    return false;
  }
  out.resize(outPos);
  return true;
}

}  // namespace

}  // namespace gzip
