// File helpers of the profile store: reading a whole file with a size cap, and the check that a record
// name stays a plain file name inside the store's directory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace storage {

// Reads the whole file. Fails (with a message) when it cannot be opened or read, is not a regular
// file, or is larger than `maxSize` bytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error, size_t maxSize);

// A file name that stays inside the store's directory: not empty, not "." or "..", no path separator,
// no NUL or other control character, at most 200 bytes.
bool IsSafeFileName(const std::string& name);

// Whether anything (a file, a directory, a FIFO, a link, also a dangling one) has this path.
bool PathTaken(const std::string& path);

// The current time in UTC as "YYYYMMDDTHHMMSSZ", for names of kept files.
std::string UtcTimeStamp();

}  // namespace storage
