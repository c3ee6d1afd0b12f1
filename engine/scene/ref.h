// Ref<T>: a weak handle to an Object or a Component. It reads as empty once the target is destroyed,
// so holders never dangle. Copies of a subtree remap the Refs that point into it (see RefVisitor).
#pragma once
#include <type_traits>
#include <vector>

#include "engine/runtime/entity.h"

namespace engine {

class RefVisitor;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_id(target ? static_cast<const Entity*>(target)->id() : EntityId{}) {}

  T* get() const { return static_cast<T*>(Entity::Resolve(m_id)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  EntityId id() const { return m_id; }
  void reset() { m_id = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  friend class RefVisitor;
  EntityId m_id;
};

// Walks the reference fields of a component. The scene's copier passes one that replaces handles to
// originals inside the copied subtree with handles to their copies.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  virtual void Visit(EntityId& id) = 0;

  template <class T>
  void operator()(Ref<T>& ref) {
    Visit(ref.m_id);
  }
  template <class T>
  void operator()(std::vector<Ref<T>>& refs) {
    for (auto& r : refs) Visit(r.m_id);
  }
  void operator()(EntityId& id) { Visit(id); }
};

}  // namespace engine
