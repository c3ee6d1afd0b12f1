// PersistentEvent<Args...>: the event of a UI control (a button's click, a toggle's or slider's value
// change, an input's end of edit, an animation's moment). It holds two kinds of bindings:
//  - scene bindings (AddPersistentListener): a target object or component plus one of its operations,
//    optionally with a fixed argument (a number, a text, a flag, or another object or component). They
//    are part of the control's state: a copy of the control keeps them, and a copy of a subtree points
//    them at the copies (VisitRefs), so a copied page's buttons call the copied page;
//  - code bindings (AddListener): plain callables, not copied, removed one by one or all at once by
//    RemoveAllListeners, which leaves the scene bindings alone.
// Invoke runs the scene bindings in the order added, then the code bindings. Bindings whose target is
// gone are skipped. A dispatch runs over a snapshot: adding or removing during Invoke does not disturb it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/entity.h"
#include "engine/scene/ref.h"

namespace engine {

template <class... Args>
class PersistentEvent {
 public:
  using ListenerId = uint64_t;

  PersistentEvent() = default;
  PersistentEvent(const PersistentEvent& o) : m_persistent(o.m_persistent) {}
  PersistentEvent& operator=(const PersistentEvent& o) {
    if (this == &o) return *this;  // else the event would drop its own code bindings
    m_persistent = o.m_persistent;
    m_runtime.reset();
    return *this;
  }

  // Scene binding to an operation that takes the event's own arguments.
  template <class T, class C>
  void AddPersistentListener(T* target, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>);
    AddCall(target, nullptr, [method](Entity* t, Entity*, Args... a) { (static_cast<T*>(t)->*method)(a...); });
  }
  // Scene binding to an operation without arguments (for events that have some).
  template <class T, class C>
  requires(sizeof...(Args) > 0) void AddPersistentListener(T* target, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    AddCall(target, nullptr, [method](Entity* t, Entity*, Args...) { (static_cast<T*>(t)->*method)(); });
  }
  // Scene binding with a fixed argument: a number, flag or text, or an object or component (held as a
  // weak handle and remapped in copies like the target). The binding owns a copy of the argument, also
  // for operations that take a std::string_view.
  template <class T, class C, class P, class V>
  void AddPersistentListener(T* target, void (C::*method)(P), V value) {
    static_assert(std::is_base_of_v<C, T>);
    using Plain = std::remove_cvref_t<P>;
    if constexpr (std::is_pointer_v<Plain>) {
      using Pointee = std::remove_pointer_t<Plain>;
      static_assert(std::is_base_of_v<Entity, Pointee>, "object arguments must be objects or components");
      Pointee* arg = value;
      AddCall(target, arg, [method](Entity* t, Entity* a, Args...) {
        (static_cast<T*>(t)->*method)(a ? static_cast<Pointee*>(a) : nullptr);
      });
    } else if constexpr (std::is_same_v<Plain, std::string_view>) {
      // The binding owns its text: a view would outlive the caller's string.
      std::string stored{std::string_view(value)};
      AddCall(target, nullptr, [method, stored](Entity* t, Entity*, Args...) {
        (static_cast<T*>(t)->*method)(std::string_view(stored));
      });
    } else {
      Plain stored = static_cast<Plain>(value);
      AddCall(target, nullptr, [method, stored](Entity* t, Entity*, Args...) { (static_cast<T*>(t)->*method)(stored); });
    }
  }

  // Code binding; returns an id for RemoveListener.
  ListenerId AddListener(std::function<void(Args...)> fn) {
    ListenerId id = ++s_nextId;
    auto list = m_runtime ? std::make_shared<std::vector<Runtime>>(*m_runtime) : std::make_shared<std::vector<Runtime>>();
    list->push_back({id, std::move(fn)});
    m_runtime = std::move(list);
    return id;
  }
  void RemoveListener(ListenerId id) {
    if (!m_runtime) return;
    auto list = std::make_shared<std::vector<Runtime>>(*m_runtime);
    std::erase_if(*list, [id](const Runtime& r) { return r.id == id; });
    m_runtime = std::move(list);
  }
  // Removes every code binding; scene bindings stay.
  void RemoveAllListeners() { m_runtime.reset(); }
  void RemoveAllPersistentListeners() { m_persistent.clear(); }

  size_t persistentCount() const { return m_persistent.size(); }
  size_t listenerCount() const { return m_runtime ? m_runtime->size() : 0; }
  // The target of scene binding i (nullptr if gone or out of range).
  Entity* GetPersistentTarget(size_t i) const {
    return i < m_persistent.size() ? Entity::Resolve(m_persistent[i].target) : nullptr;
  }

  void Invoke(Args... args) const {
    auto persistent = m_persistent;  // a handler may add or remove bindings
    auto runtime = m_runtime;
    for (const Call& c : persistent) {
      Entity* t = Entity::Resolve(c.target);
      if (!t) continue;
      c.fn(t, c.arg ? Entity::Resolve(c.arg) : nullptr, args...);
    }
    if (runtime) {
      for (const Runtime& r : *runtime) r.fn(args...);
    }
  }

  void VisitRefs(RefVisitor& v) {
    for (Call& c : m_persistent) {
      v(c.target);
      if (c.arg) v(c.arg);
    }
  }

 private:
  struct Call {
    EntityId target;
    EntityId arg;
    std::function<void(Entity*, Entity*, Args...)> fn;
  };
  struct Runtime {
    ListenerId id;
    std::function<void(Args...)> fn;
  };
  template <class T>
  void AddCall(T* target, const Entity* arg, std::function<void(Entity*, Entity*, Args...)> fn) {
    static_assert(std::is_base_of_v<Entity, T>, "targets must be objects or components");
    Call c;
    c.target = target ? static_cast<const Entity*>(target)->id() : EntityId{};
    if (arg) c.arg = arg->id();
    c.fn = std::move(fn);
    m_persistent.push_back(std::move(c));
  }

  std::vector<Call> m_persistent;
  std::shared_ptr<const std::vector<Runtime>> m_runtime;
  static inline ListenerId s_nextId = 0;
};

}  // namespace engine
