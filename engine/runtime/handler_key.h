// HandlerKey: the identity of a handler added to a multicast list (an event, the banner-height
// providers): an object and a member function, a free function, or an id handed out for a plain
// callable. Two keys name the same handler when all their parts match. A handler added by an Entity
// (an object or a component) also records its EntityId, so that lists skip handlers whose owner has
// been destroyed.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/runtime/entity.h"

namespace engine {

using HandlerId = uint64_t;

struct HandlerKey {
  HandlerId id = 0;
  const void* object = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  const void* free = nullptr;
  EntityId entity;  // not part of the identity: the owner whose destruction silences the handler

  bool SameAs(const HandlerKey& o) const {
    return id == o.id && object == o.object && method == o.method && free == o.free;
  }
  // False once the entity that added the handler is gone.
  bool OwnerAlive() const { return !entity || Entity::Resolve(entity) != nullptr; }

  template <class C, class M>
  static HandlerKey ForMember(C* object, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    static_assert(sizeof(M) <= 2 * sizeof(void*));
    HandlerKey k;
    k.object = static_cast<const void*>(object);
    std::memcpy(k.method.data(), &method, sizeof(M));
    if constexpr (std::is_base_of_v<Entity, C>) k.entity = static_cast<const Entity*>(object)->id();
    return k;
  }
  template <class R, class... A>
  static HandlerKey ForFree(R (*fn)(A...)) {
    HandlerKey k;
    k.free = reinterpret_cast<const void*>(fn);
    return k;
  }
  // A fresh id for a plain callable (ids are never reused within the process).
  static HandlerKey Fresh() {
    HandlerKey k;
    k.id = ++s_nextId;
    return k;
  }

 private:
  static inline HandlerId s_nextId = 0;
};

}  // namespace engine
