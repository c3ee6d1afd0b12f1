/*
 * Ties an exclusive flock on a file to the lifetime of an object, and separately shows a modal SDL
 * message box. Acquire opens or creates the file, locks the descriptor and hands it to the new
 * object, whose destructor closes it and thereby releases the lock. Nothing is written to the
 * file; only the lock on it matters.
 */
#include "engine/platform/instance_lock.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/platform/sdl_runtime.h"

namespace engine {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& path, Outcome* outcome, std::string* error) {
  // O_NOFOLLOW: a symlink planted in the data directory cannot make us create or lock another file.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *outcome = Outcome::Failed;
    if (error) *error = "cannot open the lock file '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved because close() may overwrite errno, which still has to tell a busy lock from a
    // failure.
    int saved = errno;
    ::close(fd);
    if (saved == EWOULDBLOCK) {
      *outcome = Outcome::Busy;
    } else {
      *outcome = Outcome::Failed;
      if (error) *error = "cannot lock '" + path + "': " + std::strerror(saved);
    }
    return nullptr;
  }
  *outcome = Outcome::Held;
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

// The file stays on disk: deleting it could let two processes lock different files under the same
// name.
InstanceLock::~InstanceLock() { ::close(m_fd); }

bool ShowNoticeWindow(const std::string& title, const std::string& text) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // One non-empty variable is enough; with neither, SDL is not touched.
  if (!(x11 && *x11) && !(wayland && *wayland)) return false;
  EnsureSdlQuitAtExit();
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace engine
