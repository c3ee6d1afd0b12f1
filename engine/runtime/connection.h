// Connection: owns one subscription to an event and removes it when it is destroyed or reset. A
// component keeps one as a member instead of an "added" flag with paired Add/Remove calls. A copied
// Connection starts empty (a copied component makes its own subscriptions), and one that outlives its
// event does nothing when reset. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Connection {
 public:
  Connection() = default;
  // `alive` expires with the event; `remove` takes the subscription away while it has not.
  Connection(std::weak_ptr<void> alive, std::function<void()> remove)
      : m_alive(std::move(alive)), m_remove(std::move(remove)) {}
  Connection(const Connection&) {}
  Connection& operator=(const Connection& other) {
    if (this != &other) Reset();
    return *this;
  }
  Connection(Connection&& other) noexcept
      : m_alive(std::move(other.m_alive)), m_remove(std::exchange(other.m_remove, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Reset();
      m_alive = std::move(other.m_alive);
      m_remove = std::exchange(other.m_remove, nullptr);
    }
    return *this;
  }
  ~Connection() { Reset(); }

  // Removes the subscription (once); afterwards the handle is empty.
  void Reset() {
    auto remove = std::exchange(m_remove, nullptr);
    if (remove && !m_alive.expired()) remove();
    m_alive.reset();
  }
  bool connected() const { return m_remove && !m_alive.expired(); }
  explicit operator bool() const { return connected(); }

 private:
  std::weak_ptr<void> m_alive;
  std::function<void()> m_remove;
};

}  // namespace engine
