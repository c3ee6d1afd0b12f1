/*
 * Passes tasks between threads through one mutex-guarded vector, which Drain empties in a single
 * swap.
 */
#include "engine/runtime/main_thread.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/runtime/log.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::atomic<void (*)()> g_wake{nullptr};
}  // namespace

void MainThread::Post(std::function<void()> task) {
  {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(task));
  }
  // Loaded once, so a handler changed between the test and the call cannot turn null; called with
  // the mutex released.
  if (auto wake = g_wake.load()) wake();
}

void MainThread::SetWakeHandler(void (*wake)()) { g_wake.store(wake); }

size_t MainThread::Drain() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(g_mutex);
    // Running from a local list with the mutex free lets a task call Post without deadlock.
    tasks.swap(g_queue);
  }
  for (auto& t : tasks) {
    // A std::exception ends only its own task; those after it still run.
    try {
      t();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Main-thread task failed: ") + e.what());
    }
  }
  return tasks.size();
}

size_t MainThread::Pending() {
  std::lock_guard lock(g_mutex);
  return g_queue.size();
}

void MainThread::Clear() {
  std::lock_guard lock(g_mutex);
  g_queue.clear();
}

}  // namespace engine
