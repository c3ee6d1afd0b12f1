// Whole-file helpers of the profile store: reading a file into memory with a size cap, and replacing
// a file so that a crash at any moment leaves either the old or the new content.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace storage {

// Reads the whole file. Fails (with a message) when it cannot be opened or read, or is larger than
// `maxSize` bytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error, size_t maxSize);

// Writes `data` to a new temporary file in the directory of `path`, flushes it to disk, renames it over
// `path` and flushes the directory. On failure the temporary file is removed and `path` is unchanged.
bool ReplaceFile(const std::string& path, const uint8_t* data, size_t size, std::string& error);

// Whether `name` is a temporary file of ReplaceFile ("<name>.tmp-<pid>-<n>") whose writing process no
// longer runs.
bool IsStaleTemporaryFile(const std::string& name);

// A file name that stays inside the store's directory: not empty, not "." or "..", no path separator,
// no NUL or other control character, at most 200 bytes.
bool IsSafeFileName(const std::string& name);

}  // namespace storage
