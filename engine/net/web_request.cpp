/*
 * Creates requests, hands them to the NetWorker and answers for their results. The other factories
 * go through Get and change only the limits or the thread the callback runs on. Until the worker
 * sets m_done, the accessors here give an empty body or no picture.
 */
#include "engine/net/web_request.h"

#include "engine/net/net_worker.h"
#include "engine/runtime/main_thread.h"

namespace engine {

WebRequestLimits WebRequestLimits::ForPictures() {
  WebRequestLimits limits;
  limits.totalTimeoutMs = 60'000;
  // 8 MiB, or 8,388,608 bytes, against 1 MiB by default.
  limits.maxBodyBytes = size_t(8) << 20;
  limits.lowSpeedBytesPerSecond = 256;
  limits.lowSpeedTimeS = 15;
  return limits;
}

WebRequest::WebRequest(std::string url, WebRequestLimits limits, Callback onDone)
    : m_url(std::move(url)), m_limits(limits), m_onDone(std::move(onDone)) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestLimits limits, Callback onDoneOnWorker) {
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), limits, std::move(onDoneOnWorker)));
  NetWorker::Instance().Start(request);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::GetPicture(std::string url, Callback onDoneOnWorker) {
  return Get(std::move(url), WebRequestLimits::ForPictures(), std::move(onDoneOnWorker));
}

std::shared_ptr<WebRequest> WebRequest::GetOnMainThread(std::string url, Callback onDone, WebRequestLimits limits) {
  return Get(std::move(url), limits, [onDone = std::move(onDone)](const WebRequest& done) {
    if (!onDone) return;
    // The posted task keeps the request alive until the main thread has seen it.
    std::shared_ptr<const WebRequest> self = done.shared_from_this();
    MainThread::Post([onDone, self] { onDone(*self); });
  });
}

const std::string& WebRequest::text() const {
  // Static, because text() returns a reference that must outlive the call.
  static const std::string kEmpty;
  return isDone() ? m_body : kEmpty;
}

std::span<const uint8_t> WebRequest::data() const {
  const std::string& body = text();
  return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
}

std::optional<Picture> WebRequest::picture(std::string* error) const {
  // An HTTP error status does not stop here: the body that came with it is decoded like any other.
  if (!isDone() || m_networkError) {
    if (error) *error = isDone() ? m_error : "request not done";
    return std::nullopt;
  }
  return Picture::Decode(data(), error);
}

void WebRequest::Abort() {
  if (isDone()) return;
  // Only a flag; the worker ends the transfer in its next round. A request that finishes before
  // the worker looks keeps its result.
  m_abort.store(true, std::memory_order_release);
  NetWorker::Instance().Wake();
}

}  // namespace engine
