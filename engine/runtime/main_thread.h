// Work handed back to the main thread by workers (profile writes, web requests, SDK stand-ins). Post
// is thread-safe; the frame loop drains the queue once per frame, in the order posted.
#pragma once
#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> task);
  // Runs what was posted before the call; tasks posted meanwhile wait for the next drain.
  // Returns the number of tasks run.
  static size_t Drain();
  static size_t Pending();
  static void Clear();
  // Called (on the posting thread) after each Post, so that a loop blocked waiting for events wakes
  // for the new work at once. Null: none. The window backend sets it.
  static void SetWakeHandler(void (*wake)());
};

}  // namespace engine
