// Web requests: an HTTP(S) GET that runs on the network thread and is polled (isDone) or answered through a
// callback. Only http and https are spoken, also after redirects; connect time, total time and body size
// are limited, so a stalling or flooding server ends as a network error instead of hanging the caller.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/picture.h"

namespace engine {

struct WebRequestLimits {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;
  size_t maxBodyBytes = size_t(1) << 20;  // documents: 1 MiB
  long maxRedirects = 5;
  // A transfer slower than this many bytes a second for lowSpeedTimeS seconds ends as a time-out
  // (0: no such limit), so a server that trickles is dropped long before the total time-out.
  long lowSpeedBytesPerSecond = 0;
  long lowSpeedTimeS = 0;

  // Limits for picture downloads: bigger bodies, more time, and a floor on the speed.
  static WebRequestLimits ForPictures();
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using Callback = std::function<void(const WebRequest&)>;

  // Starts a GET at once. `onDoneOnWorker`, if given, runs on the network thread right after the request
  // is done (keep it short; hand results to the main thread with engine::MainThread::Post).
  static std::shared_ptr<WebRequest> Get(std::string url, WebRequestLimits limits = {}, Callback onDoneOnWorker = {});
  // A GET with the picture limits; read the result with picture().
  static std::shared_ptr<WebRequest> GetPicture(std::string url, Callback onDoneOnWorker = {});
  // A GET whose `onDone` runs on the main thread (through engine::MainThread::Post) once it is done.
  static std::shared_ptr<WebRequest> GetOnMainThread(std::string url, Callback onDone, WebRequestLimits limits = {});

  const std::string& url() const { return m_url; }

  // True once the request ended in any way. It is written last (release), so once it reads true every
  // accessor below is stable; before that they answer as for an empty result.
  bool isDone() const { return m_done.load(std::memory_order_acquire); }
  // The transfer failed: no connection, time-out, refused scheme, too many redirects, body over the cap,
  // aborted.
  bool isNetworkError() const { return isDone() && m_networkError; }
  // A response arrived with status 400 or higher.
  bool isHttpError() const { return isDone() && !m_networkError && m_status >= 400; }
  long responseCode() const { return isDone() ? m_status : 0; }
  // Why the request failed, empty on success.
  std::string error() const { return isDone() ? m_error : std::string(); }
  // The body received (also for an HTTP error status).
  const std::string& text() const;
  std::span<const uint8_t> data() const;
  // Decodes the body as a picture (PNG or JPEG).
  std::optional<Picture> picture(std::string* error = nullptr) const;

  // Ends the request as a network error ("aborted") if it still runs.
  void Abort();

  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

 private:
  friend class NetWorker;
  WebRequest(std::string url, WebRequestLimits limits, Callback onDone);

  const std::string m_url;
  const WebRequestLimits m_limits;
  Callback m_onDone;

  // Written by the network thread before m_done.
  std::string m_body;
  long m_status = 0;
  bool m_networkError = false;
  bool m_overCap = false;
  std::string m_error;
  void* m_easy = nullptr;  // the transfer's handle, network thread only

  std::atomic<bool> m_abort{false};
  std::atomic<bool> m_done{false};
};

}  // namespace engine
