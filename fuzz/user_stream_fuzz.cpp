// libFuzzer target for the profile reader: the input is a decompressed stream, or (when its first byte
// is odd) a gzip file image that goes through decompression first. Any input must be rejected or read
// cleanly: no crash, no hang, no unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/gzip.h"
#include "core/user_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string error;
  User user = User::Blank();
  if (data[0] & 1) {
    std::vector<uint8_t> stream;
    if (gzip::Decompress(data + 1, size - 1, stream, error))
      RecordFormat<User>::Deserialize(stream.data(), stream.size(), user, error);
  } else {
    RecordFormat<User>::Deserialize(data + 1, size - 1, user, error);
  }
  // A profile that was read has matrices the app can index directly.
  for (const auto* m : {&user.multiplicationSeries, &user.divisionSeries}) {
    if (*m && ((*m)->rows() != User::SERIES_SIZE || (*m)->cols() != User::SERIES_SIZE)) __builtin_trap();
  }
  return 0;
}
