// A background thread that runs posted tasks one at a time, in the order posted: work too slow for
// the main thread that is not a web request (decoding and scaling pictures). A task hands its result
// back with engine::MainThread::Post. The thread starts with the first task and is stopped and joined
// at process exit; tasks not yet started then are dropped.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class TaskWorker {
 public:
  // The worker for pictures shown on demand.
  static TaskWorker& Pictures();

  TaskWorker() = default;
  ~TaskWorker();
  TaskWorker(const TaskWorker&) = delete;
  TaskWorker& operator=(const TaskWorker&) = delete;

  void Post(std::function<void()> task);
  // Blocks until every task posted before the call has run (tests and benchmarks).
  void WaitIdle();

 private:
  void Run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<std::function<void()>> m_tasks;
  bool m_busy = false;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace engine
