// Event<Args...>: a multicast, synchronous event. Handlers run in the order added; the same handler may
// be added twice; Remove takes away the last occurrence; identity is (object, member function) or a
// free function pointer, or the id returned for a plain callable (see HandlerKey). Adding or removing
// during Invoke does not disturb that Invoke (the dispatch runs over a snapshot). Handlers on
// components or objects that have been destroyed are skipped. Copying an Event yields an empty one:
// handlers belong to the instance that added them, as with the events of components copied by the
// scene. Connect adds a handler and returns a Connection that removes it again when it is destroyed or
// reset, for subscribers that hold one subscription for their lifetime.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/runtime/connection.h"
#include "engine/runtime/handler_key.h"

namespace engine {

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <class C, class M>
  void Add(C* object, M method) {
    Push(HandlerKey::ForMember(object, method), [object, method](Args... a) { (object->*method)(a...); });
  }
  template <class C, class M>
  void Remove(C* object, M method) {
    RemoveLast(HandlerKey::ForMember(object, method));
  }

  void Add(void (*fn)(Args...)) { Push(HandlerKey::ForFree(fn), fn); }
  void Remove(void (*fn)(Args...)) { RemoveLast(HandlerKey::ForFree(fn)); }

  // A plain callable; remove it with the returned id.
  HandlerId Add(std::function<void(Args...)> fn) {
    HandlerKey key = HandlerKey::Fresh();
    Push(key, std::move(fn));
    return key.id;
  }
  void Remove(HandlerId id) {
    HandlerKey key;
    key.id = id;
    RemoveLast(key);
  }

  // Adds (object, method) and hands back the subscription: it is removed when the Connection is
  // destroyed or reset. Like any handler, it is skipped once its object is destroyed.
  template <class C, class M>
  [[nodiscard]] Connection Connect(C* object, M method) {
    HandlerKey key = HandlerKey::Fresh();
    key.entity = HandlerKey::ForMember(object, method).entity;
    Push(key, [object, method](Args... a) { (object->*method)(a...); });
    return MakeConnection(key.id);
  }
  [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) { return MakeConnection(Add(std::move(fn))); }

  void Invoke(Args... args) const {
    if (!m_handlers) return;
    std::shared_ptr<const std::vector<Handler>> snapshot = m_handlers;
    for (const Handler& h : *snapshot) {
      if (!h.key.OwnerAlive()) continue;
      h.fn(args...);
    }
  }

  size_t Count() const { return m_handlers ? m_handlers->size() : 0; }
  bool Empty() const { return Count() == 0; }
  void Clear() { m_handlers.reset(); }

 private:
  struct Handler {
    HandlerKey key;
    std::function<void(Args...)> fn;
  };

  std::vector<Handler>& Writable() {
    // Copy on write: a dispatch in progress keeps its own snapshot.
    if (!m_handlers) {
      m_handlers = std::make_shared<std::vector<Handler>>();
    } else if (m_handlers.use_count() > 1) {
      m_handlers = std::make_shared<std::vector<Handler>>(*m_handlers);
    }
    return *m_handlers;
  }
  void Push(const HandlerKey& key, std::function<void(Args...)> fn) { Writable().push_back({key, std::move(fn)}); }
  void RemoveLast(const HandlerKey& key) {
    if (!m_handlers) return;
    for (size_t i = m_handlers->size(); i-- > 0;) {
      if ((*m_handlers)[i].key.SameAs(key)) {
        auto& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  // The event's life token: Connections hold it weakly, so one that outlives its event does nothing.
  Connection MakeConnection(HandlerId id) {
    if (!m_alive) m_alive = std::make_shared<Event*>(this);
    std::weak_ptr<Event*> alive = m_alive;
    return Connection(alive, [alive, id] {
      if (auto self = alive.lock()) (*self)->Remove(id);
    });
  }

  std::shared_ptr<std::vector<Handler>> m_handlers;
  std::shared_ptr<Event*> m_alive;
};

}  // namespace engine
