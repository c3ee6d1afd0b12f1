// An HTTP server on 127.0.0.1 for tests: register routes on server(), then Start(). It stops and joins on
// destruction. Stall() gives a handler that holds the connection open until the server is torn down.
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class HttpTestServer {
 public:
  HttpTestServer() {
    m_server.set_keep_alive_max_count(1);  // close after each answer, so that stop() need not wait
    m_port = m_server.bind_to_any_port("127.0.0.1");
  }
  ~HttpTestServer() {
    m_stopping = true;
    m_server.stop();
    if (m_thread.joinable()) m_thread.join();
  }

  httplib::Server& server() { return m_server; }
  int port() const { return m_port; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

  void Start() {
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Serves `body` at `path` with a content type and counts the hits.
  void Serve(const std::string& path, std::string body, std::string type = "application/json", int status = 200) {
    m_server.Get(path, [this, path, body = std::move(body), type = std::move(type), status](const httplib::Request&,
                                                                                            httplib::Response& res) {
      Hit(path);
      res.status = status;
      res.set_content(body, type.c_str());
    });
  }

  // A handler that never answers (until the server stops).
  void Stall(const std::string& path) {
    m_server.Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
      Hit(path);
      while (!m_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("late", "text/plain");
    });
  }

  int Hits(const std::string& path) {
    std::lock_guard lock(m_mutex);
    auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
  }
  // Every hit path, in the order the requests arrived.
  std::vector<std::string> Order() {
    std::lock_guard lock(m_mutex);
    return m_order;
  }
  void Hit(const std::string& path) {
    std::lock_guard lock(m_mutex);
    ++m_hits[path];
    m_order.push_back(path);
  }

 private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_stopping{false};
  std::mutex m_mutex;
  std::map<std::string, int> m_hits;
  std::vector<std::string> m_order;
};

}  // namespace testsupport
