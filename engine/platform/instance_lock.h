// An exclusive lock on a file, held for as long as the object lives, so that one data directory is
// used by one running copy of the program at a time. It is a flock(2) lock: the kernel drops it when
// the process ends, however it ends, so a copy that was killed never blocks the next start; the file
// descriptor is closed on exec, so a relaunch takes the lock anew.
#pragma once
#include <memory>
#include <string>

namespace engine {

class InstanceLock {
 public:
  enum class Outcome {
    Held,    // this process holds the lock now
    Busy,    // another process holds it
    Failed,  // the lock file cannot be opened (error says why)
  };

  // Tries once, without waiting. Returns the lock when Held, else null.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& path, Outcome* outcome, std::string* error);

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : m_fd(fd) {}
  int m_fd;
};

// Shows a small window with a title, a text and an OK button, and waits until it is closed. False when
// no window can be shown (no display).
bool ShowNoticeWindow(const std::string& title, const std::string& text);

}  // namespace engine
