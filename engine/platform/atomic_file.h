// Whole-file reads and crash-safe whole-file writes. WriteFileAtomic replaces a file so that a process
// killed at any moment (or a power cut after the call returned) leaves either the old or the new bytes.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to a temporary file in the same directory, flushes it to disk, renames it over `path`
// and flushes the directory. On failure returns false, leaves `path` untouched and, when `error` is
// given, describes what failed.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error);

// Reads the whole file into `out`. Returns false (with a description in `error`) when it cannot be
// opened or read, is not a regular file (a FIFO, a device, a directory: refused without blocking and
// before anything is read) or holds more than `maxSize` bytes; `out` is then empty.
inline constexpr size_t kDefaultMaxReadSize = size_t(16) << 20;
bool ReadFile(const std::string& path, std::string* out, std::string* error, size_t maxSize = kDefaultMaxReadSize);

// Removes temporary files that WriteFileAtomic left next to `path` when its process was killed
// mid-write. Only files of processes that no longer run are removed.
void RemoveStaleTempFiles(const std::string& path);

}  // namespace engine
