// gzip of whole buffers: what libdeflate writes any gzip reader takes, what zlib writes (and several
// members) still reads, and every damaged file is refused with a reason.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "storage/gzip.h"

namespace {

// The generator has a fixed seed, so a given size yields the same bytes on every run and a shorter
// payload is a prefix of a longer one.
std::vector<uint8_t> Payload(size_t size) {
  std::mt19937 rng(7);
  std::vector<uint8_t> p(size);
  for (auto& b : p) b = static_cast<uint8_t>(rng() % 6);  // series levels: compressible, not trivial
  return p;
}

std::vector<uint8_t> ZlibGzip(const std::vector<uint8_t>& in) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // wrapper.
  deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // The single Z_FINISH call below must fit all its output here, so the buffer takes zlib's
  // worst-case bound plus some slack.
  std::vector<uint8_t> out(deflateBound(&zs, in.size()) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::vector<uint8_t> ZlibGunzip(const std::vector<uint8_t>& in, size_t expected) {
  z_stream zs{};
  inflateInit2(&zs, 15 + 16);
  // The spare byte keeps the output pointer non-null when nothing is expected, and lets a stream
  // that is one byte too long show up as a size mismatch.
  std::vector<uint8_t> out(expected + 1);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&zs, Z_FINISH);
  // Anything but a complete stream comes back empty, so a failed read differs from a non-empty
  // payload.
  out.resize(rc == Z_STREAM_END ? zs.total_out : 0);
  inflateEnd(&zs);
  return out;
}

TEST(GzipTest, WrittenFilesAreStandardGzipAndReadBack) {
  for (size_t size : {size_t(0), size_t(1), size_t(725000)}) {
    std::vector<uint8_t> in = Payload(size), packed, back;
    std::string error;
    ASSERT_TRUE(gzip::Compress(in.data(), in.size(), packed, error)) << error;
    EXPECT_EQ(ZlibGunzip(packed, size), in) << size;
    ASSERT_TRUE(gzip::Decompress(packed.data(), packed.size(), back, error)) << error;
    EXPECT_EQ(back, in);
  }
  // About the ratio zlib reaches at the same level.
  std::vector<uint8_t> in = Payload(725000), packed;
  std::string error;
  ASSERT_TRUE(gzip::Compress(in.data(), in.size(), packed, error));
  // Allows up to a tenth more than zlib's size; multiplying before dividing keeps the integer
  // arithmetic from losing the margin.
  EXPECT_LT(packed.size(), ZlibGzip(in).size() * 11 / 10);
}

TEST(GzipTest, ZlibFilesAndSeveralMembersRead) {
  std::vector<uint8_t> a = Payload(5000), b = Payload(300), out;
  std::string error;
  std::vector<uint8_t> one = ZlibGzip(a);
  ASSERT_TRUE(gzip::Decompress(one.data(), one.size(), out, error)) << error;
  EXPECT_EQ(out, a);
  std::vector<uint8_t> two = ZlibGzip(a), second = ZlibGzip(b);
  // Members placed back to back form one valid gzip file whose content is the payloads joined in
  // order. `out` still holds `a` from the first read, so the comparison below also shows that
  // Decompress replaces old content rather than appending.
  two.insert(two.end(), second.begin(), second.end());
  ASSERT_TRUE(gzip::Decompress(two.data(), two.size(), out, error)) << error;
  std::vector<uint8_t> both = a;
  both.insert(both.end(), b.begin(), b.end());
  EXPECT_EQ(out, both);
}

TEST(GzipTest, DamagedFilesAreRefused) {
  std::vector<uint8_t> in = Payload(20000), good;
  std::string error;
  ASSERT_TRUE(gzip::Compress(in.data(), in.size(), good, error));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t maxSize;
    const char* reason;
  };
  // Flips the bits of `x` in one byte of a copy; a non-zero `x` guarantees a change, and `good`
  // stays intact for the other cases.
  auto changed = [&](size_t at, uint8_t x) {
    std::vector<uint8_t> b = good;
    b[at] ^= x;
    return b;
  };
  // A gzip member ends in an eight-byte trailer, so cutting nine bytes also removes the last byte
  // of the compressed data.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 9);
  std::vector<uint8_t> trailing = good;
  trailing.insert(trailing.end(), {'x', 'y', 'z'});
  // The trailer holds the CRC and then the uncompressed length, four bytes each with the low byte
  // first. Flipping bit 0 at size - 4 therefore turns the recorded 20000 into 20001 while the data
  // itself stays good.
  const Case cases[] = {
      {"not gzip", {'a', 'b', 'c'}, gzip::kMaxDecompressedSize, "not a gzip file"},
      {"wrong CRC", changed(good.size() - 8, 1), gzip::kMaxDecompressedSize, "gzip: "},
      {"wrong length", changed(good.size() - 4, 1), gzip::kMaxDecompressedSize, "gzip: "},
      {"damaged data", changed(good.size() / 2, 0x55), gzip::kMaxDecompressedSize, "gzip: "},
      {"truncated", truncated, gzip::kMaxDecompressedSize, "gzip: "},
      {"data after the member", trailing, gzip::kMaxDecompressedSize, "unexpected data after the end"},
      {"over the size limit", good, 19999, "exceeds the size limit"},
  };
  for (const Case& c : cases) {
    // Starts non-empty so that the last check proves a refusal clears the output.
    std::vector<uint8_t> out{1, 2, 3};
    error.clear();
    EXPECT_FALSE(gzip::Decompress(c.bytes.data(), c.bytes.size(), out, error, c.maxSize)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(out.empty()) << c.name;
  }
  std::vector<uint8_t> out;
  // The limit is inclusive: 20000 bytes pass with a limit of 20000, while 19999 is refused above.
  EXPECT_TRUE(gzip::Decompress(good.data(), good.size(), out, error, 20000)) << "exactly at the limit";
}

}  // namespace
