/*
 * Runs delayed callbacks through one worker thread that sleeps until the earliest is due and then
 * posts it to the main thread. Deliver wraps each callback with the generation current at that
 * moment, and the wrapper compares it again when it runs. One mutex guards the queue, the
 * generation and the flags shared by the callers and the worker.
 */
#include "engine/sdk/sdk_dispatcher.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/runtime/main_thread.h"

namespace engine::sdk {
namespace {

using Clock = std::chrono::steady_clock;

class Worker {
 public:
  Worker() {
    // Make sure the main-thread queue outlives this worker (statics die in reverse order).
    MainThread::Pending();
  }
  ~Worker() {
    {
      std::lock_guard lock(m_mutex);
      // Changed under the mutex so that the worker cannot miss it between testing m_stop and
      // starting to wait.
      m_stop = true;
      m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  void Deliver(int delayMs, std::function<void()> callback) {
    std::lock_guard lock(m_mutex);
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    const auto due = Clock::now() + std::chrono::milliseconds(delayMs < 0 ? 0 : delayMs);
    const unsigned long long generation = m_generation;
    // Voids callbacks already posted: one queued in generation 0 does nothing if Reset has raised
    // the count to 1 before it runs. Generation() releases the mutex before cb starts, so cb may
    // itself call Deliver.
    auto guarded = [this, generation, cb = std::move(callback)] {
      if (Generation() == generation) cb();
    };
    // Equal due times keep the order they were asked in.
    m_queue.emplace(std::make_pair(due, m_sequence++), std::move(guarded));
    // The new entry may be due before the one the worker is sleeping for.
    m_wake.notify_all();
  }

  void WaitIdle() {
    std::unique_lock lock(m_mutex);
    // An entry leaves the queue before it is posted, so an empty queue alone does not prove the
    // handover is finished; m_handing covers that gap.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_handing; });
  }

  size_t Waiting() {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
  }

  void Reset() {
    {
      std::lock_guard lock(m_mutex);
      m_queue.clear();
      ++m_generation;
    }
    m_wake.notify_all();
    m_idle.notify_all();
  }

  unsigned long long Generation() {
    std::lock_guard lock(m_mutex);
    return m_generation;
  }

 private:
  void Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
      if (m_queue.empty()) {
        m_wake.wait(lock);
        continue;
      }
      auto first = m_queue.begin();
      // A copy: the entry may be dropped (Reset) while this thread waits.
      const Clock::time_point due = first->first.first;
      if (Clock::now() < due) {
        m_wake.wait_until(lock, due);
        // Starts over instead of taking the entry, since an earlier one may have arrived or the
        // queue may have been cleared during the wait.
        continue;
      }
      std::function<void()> task = std::move(first->second);
      m_queue.erase(first);
      m_handing = true;
      // Posting happens without the mutex, so callers can queue or reset meanwhile.
      lock.unlock();
      MainThread::Post(std::move(task));
      lock.lock();
      m_handing = false;
      if (m_queue.empty()) m_idle.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::map<std::pair<Clock::time_point, unsigned long long>, std::function<void()>> m_queue;
  unsigned long long m_sequence = 0;
  unsigned long long m_generation = 0;
  bool m_handing = false;
  bool m_stop = false;
  std::thread m_thread;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

void SdkDispatcher::Deliver(int delayMs, std::function<void()> callback) {
  TheWorker().Deliver(delayMs, std::move(callback));
}
void SdkDispatcher::WaitIdle() { TheWorker().WaitIdle(); }
size_t SdkDispatcher::Waiting() { return TheWorker().Waiting(); }
void SdkDispatcher::Reset() { TheWorker().Reset(); }

}  // namespace engine::sdk
