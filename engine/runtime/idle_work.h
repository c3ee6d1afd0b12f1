// IdleWork: small main-thread tasks that run only in frames in which nothing changed on screen, a
// few per frame within a time budget, in the order posted. Code uses it to make ahead, while the app
// rests, what a later frame would otherwise make on its own time (the pictures of a page not shown
// yet), so that the later frame stays within its budget. While tasks wait the loop does not rest; the
// frame loop runs them after the frame's deferred destroys. Main thread only.
#pragma once
#include <cstddef>
#include <functional>

namespace engine::IdleWork {

// Time a frame at rest gives to waiting tasks; a frame runs at least one task whatever its length.
inline constexpr double kFrameBudgetSeconds = 0.004;

void Post(std::function<void()> task);
// Tasks waiting (0 while switched off).
size_t Pending();
// Runs waiting tasks, oldest first, until `seconds` of real time are spent (at least one task when
// any waits). Tasks posted meanwhile wait for a later call. Returns the tasks run. Does nothing while
// switched off.
size_t RunFor(double seconds);
// Drops every waiting task.
void Clear();
// Switched on by default; off, tasks are kept but neither run nor counted (benchmarks compare both).
void SetEnabled(bool enabled);
bool Enabled();

}  // namespace engine::IdleWork
