#include "engine/net/net_worker.h"

#include <curl/curl.h>

#include <string>

#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "engine/runtime/log.h"

namespace engine {

NetWorker& NetWorker::Instance() {
  static NetWorker worker;
  return worker;
}

NetWorker::NetWorker() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  m_multi = curl_multi_init();
  m_thread = std::thread([this] { Run(); });
}

NetWorker::~NetWorker() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(m_multi));
  if (m_thread.joinable()) m_thread.join();
  curl_multi_cleanup(static_cast<CURLM*>(m_multi));
  curl_global_cleanup();
}

void NetWorker::Start(std::shared_ptr<WebRequest> request) {
  bool stopped;
  {
    std::lock_guard lock(m_mutex);
    stopped = m_stop;
    if (!stopped) m_incoming.push_back(request);
  }
  if (stopped) {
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

void NetWorker::Wake() { curl_multi_wakeup(static_cast<CURLM*>(m_multi)); }

size_t NetWorker::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<WebRequest*>(user);
  size_t n = size * count;
  if (request->m_body.size() + n > request->m_limits.maxBodyBytes) {
    request->m_overCap = true;
    return 0;  // makes libcurl stop the transfer with a write error
  }
  request->m_body.append(data, n);
  return n;
}

void NetWorker::Begin(const std::shared_ptr<WebRequest>& request) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    request->m_networkError = true;
    request->m_error = "cannot create a transfer";
    Complete(*request);
    return;
  }
  const WebRequestLimits& limits = request->m_limits;
  curl_easy_setopt(easy, CURLOPT_URL, request->m_url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
  if (limits.lowSpeedBytesPerSecond > 0 && limits.lowSpeedTimeS > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedTimeS);
  }
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts decoded bytes
  curl_easy_setopt(easy, CURLOPT_USERAGENT, Application::identity().userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &NetWorker::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  request->m_easy = easy;
  CURLMcode rc = curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy);
  if (rc != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->m_easy = nullptr;
    request->m_networkError = true;
    request->m_error = curl_multi_strerror(rc);
    Complete(*request);
    return;
  }
  m_active[easy] = request;
}

void NetWorker::Finish(WebRequest& request, int curlCode) {
  auto* easy = static_cast<CURL*>(request.m_easy);
  auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  request.m_status = status;
  if (request.m_overCap || code == CURLE_FILESIZE_EXCEEDED) {
    request.m_networkError = true;
    request.m_error = "body larger than " + std::to_string(request.m_limits.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    request.m_networkError = true;
    request.m_error = curl_easy_strerror(code);
  } else if (status >= 400) {
    request.m_error = "HTTP " + std::to_string(status);
  }
  curl_multi_remove_handle(static_cast<CURLM*>(m_multi), easy);
  curl_easy_cleanup(easy);
  request.m_easy = nullptr;
  Complete(request);
}

void NetWorker::Complete(WebRequest& request) {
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
  auto* multi = static_cast<CURLM*>(m_multi);
  for (;;) {
    std::vector<std::shared_ptr<WebRequest>> incoming;
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard lock(m_mutex);
      if (m_stop) break;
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
      if (request.m_abort.load(std::memory_order_acquire)) {
        auto keep = it->second;
        it = m_active.erase(it);
        request.m_networkError = true;
        request.m_error = "aborted";
        auto* easy = static_cast<CURL*>(request.m_easy);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        request.m_easy = nullptr;
        Complete(request);
      } else {
        ++it;
      }
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto found = m_active.find(msg->easy_handle);
      if (found == m_active.end()) continue;
      auto keep = found->second;
      m_active.erase(found);
      Finish(*keep, msg->data.result);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  // Shutting down: transfers still running end as network errors, without callbacks, since the rest of the
  // program may already be gone.
  for (auto& [easy, request] : m_active) {
    curl_multi_remove_handle(multi, static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    request->m_easy = nullptr;
    request->m_networkError = true;
    request->m_error = "network stopped";
    request->m_done.store(true, std::memory_order_release);
  }
  m_active.clear();
}

}  // namespace engine
