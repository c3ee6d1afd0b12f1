// Client for a hosted JSON database, reached through the usual REST form of such databases: the value at
// path P of the database at address U is read with `GET U/P.json`. It behaves like a vendor client: the
// initialisation and the reads are asynchronous, and their continuations run on the network thread.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/net/web_request.h"

namespace engine {

class JsonDatabase {
 public:
  // The name under which the client reports itself in log lines.
  static constexpr const char* kProductName = "JSON Database";

  struct Result {
    bool ok = false;
    std::string rawJson;  // the value as JSON text when ok
    std::string error;    // why it failed otherwise
  };

  static JsonDatabase& DefaultInstance();

  // The database address; empty means not configured (the client then reports itself unavailable).
  void SetUrl(std::string url);
  std::string url() const;
  // Limits of the reads (tests shorten the time-outs).
  void SetLimits(WebRequestLimits limits);

  // Reports on the network thread whether the client can be used: an address is configured and is a
  // well-formed http or https address without credentials, query or fragment.
  void InitializeAsync(std::function<void(bool available)> continuation);
  // Reads the value at `path` (segments of letters, digits, '_' and '-' joined by '/'). Completes on the
  // network thread: ok with the value's JSON text (the body as sent, when it is valid JSON), or failure
  // for an unusable address or path, a network or HTTP error, or a body that is not JSON.
  void GetValueAsync(const std::string& path, std::function<void(const Result&)> continuation);

  static bool IsWellFormedUrl(std::string_view url);
  static bool IsValidPath(std::string_view path);

 private:
  mutable std::mutex m_mutex;
  std::string m_url;
  WebRequestLimits m_limits;
};

}  // namespace engine
