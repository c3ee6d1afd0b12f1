// SdkDispatcher: how the SDK stand-ins deliver their callbacks. A worker thread waits out each
// callback's delay and then hands it to the main thread (MainThread::Post), as a real SDK calls back
// on a thread of its own. Reset() drops what is still waiting and turns callbacks already handed over
// into no-ops, so that one test (or a scene reload in a demo) never sees another's callbacks.
#pragma once
#include <cstddef>
#include <functional>

namespace engine::sdk {

class SdkDispatcher {
 public:
  // Runs `callback` on the main thread after `delayMs` milliseconds (at the next drain once due).
  static void Deliver(int delayMs, std::function<void()> callback);
  // Blocks until every waiting callback has been handed to the main thread (tests). Callbacks
  // delivered meanwhile by callbacks are not waited for.
  static void WaitIdle();
  // Callbacks waiting on the worker (not yet handed over).
  static size_t Waiting();
  // Drops every waiting callback and voids those handed over but not yet run.
  static void Reset();
};

}  // namespace engine::sdk
