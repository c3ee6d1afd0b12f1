/*
 * Reads a whole regular file into memory under a size cap, vets file names, probes paths and
 * formats time stamps. The functions share no state. The reader checks the descriptor it has
 * already opened, so the file examined is the file read.
 */
#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace storage {

namespace {

std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error, size_t maxSize) {
  out.clear();
  // Non-blocking, so that a FIFO or a device in the file's place cannot hold up the open; anything
  // that is not a regular file is refused before it is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = ErrnoText("cannot open", path);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file: " + path;
    ::close(fd);
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > maxSize) {
    error = "file too large: " + path;
    ::close(fd);
    return false;
  }
  out.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[64 * 1024];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The message is built before the close, because close may change errno.
      error = ErrnoText("cannot read", path);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // The file can grow after fstat, so the cap is applied again to each chunk: with a cap of 100
    // and 90 bytes held, a read of 20 fails.
    if (out.size() + static_cast<size_t>(n) > maxSize) {
      error = "file too large: " + path;
      ::close(fd);
      return false;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return true;
}

bool IsSafeFileName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and fall below 0x20.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

bool PathTaken(const std::string& path) {
  struct stat st {};
  // An error other than ENOENT counts as taken, so a path that cannot be examined is not reported
  // as free.
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

std::string UtcTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace storage
