// Routine: the return type of a C++20 coroutine that the engine runs across frames. Inside one:
//   co_await engine::NextFrame{};         // resume on the next frame, after the per-frame steps
//   co_await engine::EndOfFrame{};        // resume after this frame has been drawn
//   co_await engine::WaitForSeconds{1.5}; // resume once 1.5 s of frame time has passed
//   co_await engine::WaitUntil{[&]{ return ready; }};  // checked once per frame (see WaitUntil)
//   co_await OtherRoutine();              // run another routine and wait until it ends
// A routine is started by a component (Component::StartCoroutine) and ends when that component is
// disabled, leaves the active hierarchy or is destroyed. Capture weak handles, not bare pointers to
// other objects, in a routine that waits.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until, Child };
  Kind kind = Kind::None;
  double seconds = 0.0;
  std::function<bool()> until;
  uint64_t child = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }

  Handle Release() { return std::exchange(m_handle, {}); }
  explicit operator bool() const { return static_cast<bool>(m_handle); }

  // Awaiting a routine runs it as a child of the awaiting one (same owner).
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle m_handle;
};

struct Routine::ChildAwaiter {
  Routine child;
  uint64_t childId = 0;
  bool await_ready() const noexcept { return !child; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

namespace detail {
template <RoutineWait::Kind K>
struct SimpleAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{};
    h.promise().wait.kind = K;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleAwaiter<RoutineWait::Kind::NextFrame> {};
struct EndOfFrame : detail::SimpleAwaiter<RoutineWait::Kind::EndOfFrame> {};

struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{};
    h.promise().wait.kind = RoutineWait::Kind::Seconds;
    h.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// g++ 12 mishandles temporaries with non-trivial destructors inside a co_await expression (they are
// destroyed at another address than they were built at). WaitUntil is therefore trivially destructible,
// and it refuses a temporary condition that is not: name such a condition first,
//   auto ready = [request] { return request->isDone(); };
//   co_await engine::WaitUntil{ready};
// Conditions that capture only by reference, `this` or Ref handles may be written in place. The
// condition moves into the routine when it starts waiting; an awaiter that is never awaited leaks it.
class WaitUntil {
 public:
  // Never a WaitUntil (a copy must meet the deleted copy constructor); enable_if, as the tools misread requires.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, WaitUntil>>>
  WaitUntil(F&& condition) : m_condition(new std::function<bool()>(std::forward<F>(condition))) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "name a condition that captures by value before awaiting it (see WaitUntil)");
  }
  WaitUntil(const WaitUntil&) = delete;
  WaitUntil& operator=(const WaitUntil&) = delete;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = RoutineWait{};
    h.promise().wait.kind = RoutineWait::Kind::Until;
    h.promise().wait.until = std::move(*m_condition);
    delete m_condition;
    m_condition = nullptr;
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* m_condition;
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
