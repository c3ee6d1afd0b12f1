/*
 * Replaces files through a temporary sibling and a rename, reads files whole under a size cap, and
 * clears temporaries of dead processes. A write goes create, write, fsync, close, rename,
 * directory fsync; a failure up to the rename ends with the target unchanged. Writer and cleaner
 * are tied by the temporary's name: the writer puts its pid there, and the cleaner parses it back
 * to ask whether that process still exists.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Shared by all threads of the process, which have the same pid; the number keeps their temporary
// names apart.
std::atomic<unsigned> g_tempCounter{0};

// Takes the error number as a value; callers report before they close and unlink, since those
// calls can overwrite errno.
void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
  if (error) *error = what + " '" + path + "': " + std::strerror(err);
}

// A bare name such as "a.json" has no parent path, so it maps to ".", which can be opened and
// listed.
std::string DirectoryOf(const std::string& path) {
  std::filesystem::path p(path);
  std::filesystem::path dir = p.parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// Temp names are "<target>.tmp.<pid>.<n>" so that concurrent writers never share one, and stale ones
// can be told apart by the pid of their writer.
std::string TempPrefix(const std::string& path) { return std::filesystem::path(path).filename().string() + ".tmp."; }

// write() may accept fewer bytes than asked, so the loop advances by what was taken. On false,
// errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  if (path.empty()) {
    if (error) *error = "cannot write a file with an empty path";
    return false;
  }
  const std::string dir = DirectoryOf(path);
  // The first write of /data/a.json by process 812 uses /data/a.json.tmp.812.0. It sits in the
  // target's folder because rename() cannot cross file systems.
  const std::string temp = (std::filesystem::path(dir) / TempPrefix(path)).string() + std::to_string(::getpid()) + "." +
                           std::to_string(g_tempCounter.fetch_add(1));

  // O_EXCL makes the open fail when the name exists, instead of writing into another file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create temporary file", temp, errno);
    return false;
  }
  if (!WriteAll(fd, bytes)) {
    SetError(error, "cannot write temporary file", temp, errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // on a file with missing content.
  if (::fsync(fd) != 0) {
    SetError(error, "cannot flush temporary file", temp, errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // close() can still report a failed write, so it is checked before the old file is given up. The
  // descriptor is not closed a second time on failure.
  if (::close(fd) != 0) {
    SetError(error, "cannot close temporary file", temp, errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace", path, errno);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is durable only once the directory entry is on disk.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReadFile(const std::string& path, std::string* out, std::string* error, size_t maxSize) {
  out->clear();
  // Non-blocking, so that a FIFO in the file's place cannot hold up the open (and with it SIGTERM).
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    SetError(error, "cannot open", path, errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetError(error, "cannot read", path, errno);
    ::close(fd);
    return false;
  }
  // The check uses the descriptor already open, so it concerns the very file that is read, even if
  // the path is replaced meanwhile.
  if (!S_ISREG(st.st_mode)) {
    if (error) *error = "cannot read '" + path + "': not a regular file";
    ::close(fd);
    return false;
  }
  auto tooLarge = [&] {
    if (error) *error = "cannot read '" + path + "': larger than " + std::to_string(maxSize) + " bytes";
    ::close(fd);
    out->clear();
    return false;
  };
  // Refuses an oversized file before reading it; a size equal to maxSize passes.
  if (static_cast<uint64_t>(st.st_size) > maxSize) return tooLarge();
  // The size only saves reallocations. The loop reads until read() returns 0, so a file that
  // shrinks or grows is still handled.
  out->reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot read", path, errno);
      ::close(fd);
      out->clear();
      return false;
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (out->size() + static_cast<size_t>(n) > maxSize) return tooLarge();
    out->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

// For target "a.json", the name "a.json.tmp.812.3" leaves "812.3" after the prefix; the dot at
// index 3 ends the pid, 812.
void RemoveStaleTempFiles(const std::string& path) {
  const std::string prefix = TempPrefix(path);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(DirectoryOf(path), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0) continue;
    long pid = 0;
    auto [end, err] = std::from_chars(rest.data(), rest.data() + dot, pid);
    // The whole part before the dot must be a number: "81x.0" stops at the x and is skipped.
    if (err != std::errc() || end != rest.data() + dot) continue;
    // kill() treats zero and negative pids as process groups. Files with our own pid may belong to
    // a write in progress on another thread.
    if (pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists under
    // another user.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;  // writer still runs
    std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace engine
