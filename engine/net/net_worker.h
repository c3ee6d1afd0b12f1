// The network thread: runs every web request's transfer (one libcurl multi handle, so a stalling server
// delays nobody else) and small tasks that must run off the main thread, such as the database client's
// continuations. Started on first use (it loads libcurl, engine::CurlLibrary), stopped and joined at
// process exit.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <string>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class WebRequest;
struct CurlLibrary;

class NetWorker {
 public:
  static NetWorker& Instance();

  void Start(std::shared_ptr<WebRequest> request);
  // Runs `task` on the network thread, in the order posted.
  void Post(std::function<void()> task);
  // Makes the thread look at aborts and new work now.
  void Wake();

  NetWorker(const NetWorker&) = delete;
  NetWorker& operator=(const NetWorker&) = delete;

 private:
  NetWorker();
  ~NetWorker();
  // Ends the thread and its transfers (as network errors, without callbacks) and lets libcurl go.
  void Stop();
  void Run();
  // Without libcurl: requests fail at once with `error`, tasks still run.
  void RunWithoutNetwork(const std::string& error);
  void Begin(const std::shared_ptr<WebRequest>& request);
  void Finish(WebRequest& request, int curlCode);
  static void Complete(WebRequest& request);
  static size_t OnBody(char* data, size_t size, size_t count, void* user);

  std::mutex m_mutex;
  std::vector<std::shared_ptr<WebRequest>> m_incoming;
  std::deque<std::function<void()>> m_tasks;
  bool m_stop = false;
  std::condition_variable m_wake;  // for the thread without libcurl
  // Set by the thread once libcurl is loaded and its multi handle made.
  std::atomic<const CurlLibrary*> m_curl{nullptr};
  std::atomic<void*> m_multi{nullptr};
  // Network thread only.
  std::unordered_map<void*, std::shared_ptr<WebRequest>> m_active;
  std::thread m_thread;
};

}  // namespace engine
