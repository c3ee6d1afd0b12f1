/*
 * Runs posted tasks on one thread that takes them from the front of a queue. Both condition
 * variables share the mutex that guards the queue and the busy and stop flags: one wakes the
 * worker, the other releases WaitIdle. Setting the stop flag ends the loop.
 */
#include "engine/runtime/task_worker.h"

#include <exception>
#include <string>

#include "engine/runtime/log.h"

namespace engine {

TaskWorker& TaskWorker::Pictures() {
  static TaskWorker worker;
  return worker;
}

TaskWorker::~TaskWorker() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    m_tasks.clear();
  }
  m_wake.notify_all();
  // Joined without the lock, which Run must take again after its task before it can see the stop.
  if (m_thread.joinable()) m_thread.join();
}

void TaskWorker::Post(std::function<void()> task) {
  {
    std::lock_guard lock(m_mutex);
    if (m_stop) return;
    m_tasks.push_back(std::move(task));
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
  }
  m_wake.notify_one();
}

void TaskWorker::WaitIdle() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [this] { return m_stop || (m_tasks.empty() && !m_busy); });
}

void TaskWorker::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
    if (m_stop) break;
    std::function<void()> task = std::move(m_tasks.front());
    m_tasks.pop_front();
    m_busy = true;
    // Unlocked so that Post works during the task, even from inside it.
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Background task failed: ") + e.what());
    }
    task = nullptr;  // what the task captured goes on this thread, before the worker reads as idle
    lock.lock();
    m_busy = false;
    if (m_tasks.empty()) m_idle.notify_all();
  }
  m_busy = false;
  m_idle.notify_all();
}

}  // namespace engine
