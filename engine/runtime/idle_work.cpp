/*
 * Holds a first-in, first-out queue that Post fills and RunFor empties from the front; the switch
 * gates running and counting, not posting.
 */
#include "engine/runtime/idle_work.h"

#include <chrono>
#include <deque>

namespace engine::IdleWork {
namespace {
std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}
bool g_enabled = true;
}  // namespace

void Post(std::function<void()> task) {
  // An empty function is dropped here, since calling one in RunFor would throw.
  if (task) Queue().push_back(std::move(task));
}

size_t Pending() { return g_enabled ? Queue().size() : 0; }

size_t RunFor(double seconds) {
  if (!g_enabled) return 0;
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  auto& queue = Queue();
  // Only the tasks waiting now: a task that posts another must not keep this frame busy.
  size_t left = queue.size(), run = 0;
  while (left > 0 && !queue.empty()) {
    std::function<void()> task = std::move(queue.front());
    // Removed before it runs, so a task may itself call Post or Clear.
    queue.pop_front();
    --left;
    task();
    ++run;
    // Checked after the task, so one runs even with zero seconds; with a 4 ms budget and 3 ms
    // tasks, two run.
    if (Clock::now() >= until) break;
  }
  return run;
}

void Clear() { Queue().clear(); }

void SetEnabled(bool enabled) { g_enabled = enabled; }
bool Enabled() { return g_enabled; }

}  // namespace engine::IdleWork
