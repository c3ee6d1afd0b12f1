// Event<Args...>: a multicast, synchronous event. Handlers run in the order added; the same handler may
// be added twice; Remove takes away the last occurrence; identity is (object, member function) or a
// free function pointer, or the id returned for a plain callable. Adding or removing during Invoke does
// not disturb that Invoke (the dispatch runs over a snapshot). Handlers on components or objects that
// have been destroyed are skipped. Copying an Event yields an empty one: handlers belong to the
// instance that added them, as with the events of components copied by the scene.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/runtime/entity.h"

namespace engine {

using HandlerId = uint64_t;

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <class C, class M>
  void Add(C* object, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    Handler h = MakeKey(object, method);
    if constexpr (std::is_base_of_v<Entity, C>) h.entity = static_cast<const Entity*>(object)->id();
    h.fn = [object, method](Args... a) { (object->*method)(a...); };
    Push(std::move(h));
  }
  template <class C, class M>
  void Remove(C* object, M method) {
    RemoveLast(MakeKey(object, method));
  }

  void Add(void (*fn)(Args...)) {
    Handler h;
    h.free = fn;
    h.fn = fn;
    Push(std::move(h));
  }
  void Remove(void (*fn)(Args...)) {
    Handler h;
    h.free = fn;
    RemoveLast(h);
  }

  // A plain callable; remove it with the returned id.
  HandlerId Add(std::function<void(Args...)> fn) {
    Handler h;
    h.id = ++s_nextId;
    h.fn = std::move(fn);
    HandlerId id = h.id;
    Push(std::move(h));
    return id;
  }
  void Remove(HandlerId id) {
    Handler h;
    h.id = id;
    RemoveLast(h);
  }

  void Invoke(Args... args) const {
    if (!m_handlers) return;
    std::shared_ptr<const std::vector<Handler>> snapshot = m_handlers;
    for (const Handler& h : *snapshot) {
      if (h.entity && !Entity::Resolve(h.entity)) continue;
      h.fn(args...);
    }
  }

  size_t Count() const { return m_handlers ? m_handlers->size() : 0; }
  bool Empty() const { return Count() == 0; }
  void Clear() { m_handlers.reset(); }

 private:
  struct Handler {
    HandlerId id = 0;
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    void (*free)(Args...) = nullptr;
    EntityId entity;
    std::function<void(Args...)> fn;

    bool SameAs(const Handler& o) const {
      return id == o.id && object == o.object && method == o.method && free == o.free;
    }
  };

  template <class C, class M>
  static Handler MakeKey(C* object, M method) {
    static_assert(sizeof(M) <= 2 * sizeof(void*));
    Handler h;
    h.object = static_cast<const void*>(object);
    std::memcpy(h.method.data(), &method, sizeof(M));
    return h;
  }

  std::vector<Handler>& Writable() {
    // Copy on write: a dispatch in progress keeps its own snapshot.
    if (!m_handlers) {
      m_handlers = std::make_shared<std::vector<Handler>>();
    } else if (m_handlers.use_count() > 1) {
      m_handlers = std::make_shared<std::vector<Handler>>(*m_handlers);
    }
    return *m_handlers;
  }
  void Push(Handler h) { Writable().push_back(std::move(h)); }
  void RemoveLast(const Handler& key) {
    if (!m_handlers) return;
    for (size_t i = m_handlers->size(); i-- > 0;) {
      if ((*m_handlers)[i].SameAs(key)) {
        auto& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::shared_ptr<std::vector<Handler>> m_handlers;
  static inline HandlerId s_nextId = 0;
};

}  // namespace engine
