/*
 * Runs transfers and small tasks in one thread's loop. Start and Post queue work under m_mutex and
 * call Wake; Run swaps the queues out, begins the requests, runs the tasks, drops aborted
 * transfers, lets libcurl work and finishes what has ended. While a transfer runs, m_active owns
 * its request, since libcurl holds only raw pointers to it. Stop raises m_stop, joins the thread
 * and then releases the multi handle. If libcurl cannot be used, a simpler loop fails the requests
 * and still runs the tasks.
 */
#include "engine/net/net_worker.h"

#include <cstdlib>
#include <string>

#include "engine/net/curl_library.h"

#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "engine/runtime/log.h"

namespace engine {

NetWorker& NetWorker::Instance() {
  static NetWorker worker;
  return worker;
}

// libcurl is loaded on the network thread, so that neither the program's start nor its first request
// waits for it on the main thread.
NetWorker::NetWorker() {
  m_thread = std::thread([this] { Run(); });
}

NetWorker::~NetWorker() { Stop(); }

// Can run twice, from the exit handler and from the destructor: the second call finds the thread
// joined and m_multi null, so it cleans up nothing again.
void NetWorker::Stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  Wake();
  // Joined before the clean-up below, because the loop uses the multi handle until it ends and
  // detaches its remaining transfers on the way out. A thread cannot join itself.
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
  if (void* multi = m_multi.exchange(nullptr)) {
    m_curl.load()->multi_cleanup(static_cast<CURLM*>(multi));
    m_curl.load()->global_cleanup();  // frees what the TLS library keeps
  }
}

void NetWorker::Start(std::shared_ptr<WebRequest> request) {
  bool stopped;
  {
    std::lock_guard lock(m_mutex);
    stopped = m_stop;
    // Tested and queued under one lock, so no request slips into the queue after m_stop is set.
    if (!stopped) m_incoming.push_back(request);
  }
  if (stopped) {
    // Ends on the calling thread, without the callback.
    request->m_networkError = true;
    request->m_error = "network stopped";
    request->m_done.store(true, std::memory_order_release);
    return;
  }
  Wake();
}

void NetWorker::Post(std::function<void()> task) {
  {
    std::lock_guard lock(m_mutex);
    if (m_stop) return;
    m_tasks.push_back(std::move(task));
  }
  Wake();
}

void NetWorker::Wake() {
  // Before the thread has its multi handle it has not looked at the work yet: it will find it.
  if (void* multi = m_multi.load(std::memory_order_acquire)) {
    // Run stores m_curl before m_multi, so whoever sees the handle also sees the library. A
    // wake-up sent while the thread is busy is not lost: it makes the next multi_poll return at
    // once.
    m_curl.load(std::memory_order_relaxed)->multi_wakeup(static_cast<CURLM*>(multi));
  }
  m_wake.notify_all();
}

size_t NetWorker::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<WebRequest*>(user);
  size_t n = size * count;
  // Checked before appending, so the body never grows past the cap. With a cap of 1,048,576 and
  // 1,040,000 bytes held, a block of 8,576 still fits and one of 8,577 is refused.
  if (request->m_body.size() + n > request->m_limits.maxBodyBytes) {
    request->m_overCap = true;
    return 0;  // makes libcurl stop the transfer with a write error
  }
  request->m_body.append(data, n);
  return n;
}

void NetWorker::Begin(const std::shared_ptr<WebRequest>& request) {
  const CurlLibrary& c = *m_curl.load(std::memory_order_relaxed);
  CURL* easy = c.easy_init();
  if (!easy) {
    request->m_networkError = true;
    request->m_error = "cannot create a transfer";
    Complete(*request);
    return;
  }
  const WebRequestLimits& limits = request->m_limits;
  // easy_setopt is variadic and converts nothing, so each number must have the type its option
  // expects: long for most (1L, the limits' long fields), curl_off_t for the _LARGE one.
  c.easy_setopt(easy, CURLOPT_URL, request->m_url.c_str());
  c.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  c.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  c.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  c.easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  c.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  c.easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Ends a transfer early when the server announces too large a body; OnBody's count covers bodies
  // that announce no length or grow when decompressed.
  c.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
  if (limits.lowSpeedBytesPerSecond > 0 && limits.lowSpeedTimeS > 0) {
    c.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    c.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedTimeS);
  }
  // Keeps libcurl from using signals for its time-outs, which does not mix with threads.
  c.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A transfer dropped while its name is still being looked up does not wait for the resolver: a
  // machine whose resolver never answers would otherwise hold up the exit until the look-up gives up.
  c.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  c.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts decoded bytes
  c.easy_setopt(easy, CURLOPT_USERAGENT, Application::identity().userAgent.c_str());
  c.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &NetWorker::OnBody);
  c.easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  c.easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  request->m_easy = easy;
  CURLMcode rc = c.multi_add_handle(static_cast<CURLM*>(m_multi.load(std::memory_order_relaxed)), easy);
  if (rc != CURLM_OK) {
    c.easy_cleanup(easy);
    request->m_easy = nullptr;
    request->m_networkError = true;
    request->m_error = c.multi_strerror(rc);
    Complete(*request);
    return;
  }
  // Keeps the request alive for the raw pointers given to libcurl above. No body data arrives
  // before Run calls multi_perform, so this is early enough.
  m_active[easy] = request;
}

void NetWorker::Finish(WebRequest& request, int curlCode) {
  const CurlLibrary& c = *m_curl.load(std::memory_order_relaxed);
  auto* easy = static_cast<CURL*>(request.m_easy);
  auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  c.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  request.m_status = status;
  // Tested first, since a refusal by OnBody arrives here as a plain write error that would hide
  // the real reason.
  if (request.m_overCap || code == CURLE_FILESIZE_EXCEEDED) {
    request.m_networkError = true;
    request.m_error = "body larger than " + std::to_string(request.m_limits.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    request.m_networkError = true;
    request.m_error = c.easy_strerror(code);
  } else if (status >= 400) {
    // m_networkError stays false, so isHttpError answers true and the body remains readable:
    // status 404 gives "HTTP 404".
    request.m_error = "HTTP " + std::to_string(status);
  }
  // The handle must leave the multi handle before it is cleaned up.
  c.multi_remove_handle(static_cast<CURLM*>(m_multi.load(std::memory_order_relaxed)), easy);
  c.easy_cleanup(easy);
  request.m_easy = nullptr;
  Complete(request);
}

void NetWorker::Complete(WebRequest& request) {
  // From here on other threads may read the fields, so nothing may write them afterwards. The
  // callback comes later because the accessors answer as empty until this is set.
  request.m_done.store(true, std::memory_order_release);
  if (request.m_onDone) {
    try {
      request.m_onDone(request);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("web request callback failed: ") + e.what());
    }
  }
}

void NetWorker::Run() {
  std::string error;
  const CurlLibrary* library = CurlLibrary::Get(&error);
  CURLM* multi = library ? library->multi_init() : nullptr;
  if (!multi) {
    if (library) error = "cannot create the transfers' multi handle";
    Debug::LogError("No network: " + error);
    RunWithoutNetwork(error);
    return;
  }
  const CurlLibrary& c = *library;
  m_curl.store(library, std::memory_order_release);
  m_multi.store(multi, std::memory_order_release);
  // Stopped at exit before the libraries that libcurl loaded clean up (their exit handlers were
  // registered just now, so this one runs first): a transfer ended after them would touch freed state.
  std::atexit([] { NetWorker::Instance().Stop(); });
  for (;;) {
    std::vector<std::shared_ptr<WebRequest>> incoming;
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard lock(m_mutex);
      if (m_stop) break;
      // Swapping the queues out lets the lock go before the work is done, so tasks and callbacks
      // may themselves call Start or Post.
      incoming.swap(m_incoming);
      tasks.swap(m_tasks);
    }
    for (auto& request : incoming) Begin(request);
    for (auto& task : tasks) {
      try {
        task();
      } catch (const std::exception& e) {
        Debug::LogError(std::string("network task failed: ") + e.what());
      }
    }

    for (auto it = m_active.begin(); it != m_active.end();) {
      WebRequest& request = *it->second;
      // A request aborted while still queued is begun above and dropped here, before multi_perform
      // has worked on it.
      if (request.m_abort.load(std::memory_order_acquire)) {
        // Erasing the map entry may drop the last other reference, and Complete still needs the
        // request.
        auto keep = it->second;
        it = m_active.erase(it);
        request.m_networkError = true;
        request.m_error = "aborted";
        auto* easy = static_cast<CURL*>(request.m_easy);
        c.multi_remove_handle(multi, easy);
        c.easy_cleanup(easy);
        request.m_easy = nullptr;
        Complete(request);
      } else {
        ++it;
      }
    }

    int running = 0;
    c.multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = c.multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto found = m_active.find(msg->easy_handle);
      if (found == m_active.end()) continue;
      auto keep = found->second;
      m_active.erase(found);
      // The result is passed by value: the message is no longer valid once Finish removes the
      // handle.
      Finish(*keep, msg->data.result);
    }
    // Sleeps for at most a second; socket activity, libcurl's own timers or Wake end the wait
    // sooner.
    c.multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  // Shutting down: transfers still running end as network errors, without callbacks, since the rest of the
  // program may already be gone.
  for (auto& [easy, request] : m_active) {
    c.multi_remove_handle(multi, static_cast<CURL*>(easy));
    c.easy_cleanup(static_cast<CURL*>(easy));
    request->m_easy = nullptr;
    request->m_networkError = true;
    request->m_error = "network stopped";
    request->m_done.store(true, std::memory_order_release);
  }
  m_active.clear();
}

void NetWorker::RunWithoutNetwork(const std::string& error) {
  std::unique_lock lock(m_mutex);
  for (;;) {
    // The condition is tested under the lock before sleeping, so work queued earlier is not
    // missed.
    m_wake.wait(lock, [this] { return m_stop || !m_incoming.empty() || !m_tasks.empty(); });
    if (m_stop) return;
    std::vector<std::shared_ptr<WebRequest>> incoming;
    std::deque<std::function<void()>> tasks;
    incoming.swap(m_incoming);
    tasks.swap(m_tasks);
    // Released while callbacks and tasks run, as they may call Start or Post, which take the same
    // mutex.
    lock.unlock();
    for (auto& request : incoming) {
      request->m_networkError = true;
      request->m_error = error;
      Complete(*request);
    }
    for (auto& task : tasks) {
      try {
        task();
      } catch (const std::exception& e) {
        Debug::LogError(std::string("network task failed: ") + e.what());
      }
    }
    lock.lock();
  }
}

}  // namespace engine
