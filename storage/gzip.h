// gzip (RFC 1952) compression and decompression of whole buffers. libdeflate does the work where it can
// (several times faster than zlib on whole buffers, same format and about the same size); zlib's
// streaming reader takes what libdeflate cannot: several members, a member whose length field does not
// give its size, and every damaged file, so that faults are reported in one way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gzip {

// Largest decompressed size accepted; a profile is about 725 KB, so this leaves room for records of
// other producers while keeping a hostile file from filling memory.
inline constexpr size_t kMaxDecompressedSize = 32u * 1024u * 1024u;

// Compresses `data` into one gzip member. Returns false and sets `error` when compression fails.
bool Compress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error, int level = 6);

// Decompresses a gzip file image (one member, or several concatenated, as gunzip reads them). Fails
// on bad headers, bad data, a wrong CRC or length, a truncated member, data after the last member that
// is not another member, or output beyond `maxSize`.
bool Decompress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string& error,
                size_t maxSize = kMaxDecompressedSize);

}  // namespace gzip
