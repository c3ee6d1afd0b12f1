/*
 * Turns a database address and a path into one GET and sorts the outcome into a Result. The
 * address and the limits are copied under m_mutex, so the lock is free again while the URL is
 * parsed and the transfer started; a change reaches only reads begun after it. Refused reads go
 * through the NetWorker's queue too, so a continuation never runs inside the call that asked for
 * it.
 */
#include "engine/net/json_database.h"

#include <nlohmann/json.hpp>

#include "engine/net/curl_library.h"
#include "engine/net/net_worker.h"

namespace engine {
namespace {

// The string url_get hands out is allocated by libcurl and must go back through its own free,
// hence the copy. A missing part reads as empty.
std::string Part(const CurlLibrary& c, CURLU* u, CURLUPart part) {
  char* value = nullptr;
  if (c.url_get(u, part, &value, 0) != CURLUE_OK || !value) return {};
  std::string out(value);
  c.free(value);
  return out;
}

}  // namespace

JsonDatabase& JsonDatabase::DefaultInstance() {
  static JsonDatabase instance;
  return instance;
}

void JsonDatabase::SetUrl(std::string url) {
  std::lock_guard lock(m_mutex);
  m_url = std::move(url);
}

std::string JsonDatabase::url() const {
  std::lock_guard lock(m_mutex);
  return m_url;
}

void JsonDatabase::SetLimits(WebRequestLimits limits) {
  std::lock_guard lock(m_mutex);
  m_limits = limits;
}

bool JsonDatabase::IsWellFormedUrl(std::string_view url) {
  if (url.empty()) return false;
  const CurlLibrary* library = CurlLibrary::Get();
  if (!library) return false;
  const CurlLibrary& c = *library;
  CURLU* u = c.url();
  if (!u) return false;
  std::string text(url);
  bool ok = c.url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
  if (ok) {
    std::string scheme = Part(c, u, CURLUPART_SCHEME);
    // A query or fragment would swallow what GetValueAsync appends: after "?a=1" the "/P.json"
    // would belong to the query. A path in the address is allowed.
    ok = (scheme == "http" || scheme == "https") && !Part(c, u, CURLUPART_HOST).empty() &&
         Part(c, u, CURLUPART_USER).empty() && Part(c, u, CURLUPART_PASSWORD).empty() &&
         Part(c, u, CURLUPART_QUERY).empty() && Part(c, u, CURLUPART_FRAGMENT).empty();
  }
  c.url_cleanup(u);
  return ok;
}

// segmentEmpty is true at the start and after each '/', so "a/b" passes, "/a" and "a//b" fail at a
// slash, and "a/" fails at the final return.
bool JsonDatabase::IsValidPath(std::string_view path) {
  if (path.empty()) return false;
  bool segmentEmpty = true;
  for (char c : path) {
    if (c == '/') {
      if (segmentEmpty) return false;
      segmentEmpty = true;
      continue;
    }
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
    segmentEmpty = false;
  }
  return !segmentEmpty;
}

void JsonDatabase::InitializeAsync(std::function<void(bool available)> continuation) {
  std::string address = url();
  NetWorker::Instance().Post([address, continuation = std::move(continuation)] {
    // Run has already tried to load libcurl before it takes any task, so this check does not make
    // the caller wait for the loading.
    if (continuation) continuation(IsWellFormedUrl(address));
  });
}

void JsonDatabase::GetValueAsync(const std::string& path, std::function<void(const Result&)> continuation) {
  std::string address;
  WebRequestLimits limits;
  {
    std::lock_guard lock(m_mutex);
    address = m_url;
    limits = m_limits;
  }
  auto fail = [continuation](std::string why) {
    // Once the worker is stopped, Post drops the task and the continuation is not called.
    NetWorker::Instance().Post([continuation, why = std::move(why)] {
      if (continuation) continuation(Result{false, {}, why});
    });
  };
  if (!IsWellFormedUrl(address)) return fail("database address not configured or not usable");
  if (!IsValidPath(path)) return fail("invalid database path");
  while (!address.empty() && address.back() == '/') address.pop_back();

  WebRequest::Get(address + "/" + path + ".json", limits, [continuation](const WebRequest& request) {
    Result result;
    if (request.isNetworkError() || request.isHttpError()) {
      result.error = request.error();
    } else if (!nlohmann::json::accept(request.text())) {
      result.error = "the database answered with something that is not JSON";
    } else {
      result.ok = true;
      result.rawJson = request.text();
    }
    if (continuation) continuation(result);
  });
}

}  // namespace engine
