// Identity for everything a weak handle can point at (objects and components). Each entity gets a
// slot in a registry; a handle is the slot index plus a generation, so a handle to a destroyed entity
// resolves to nothing even after the slot is reused. Main thread only.
#pragma once
#include <cstdint>
#include <functional>

namespace engine {

struct EntityId {
  uint32_t index = 0;  // 0 is the empty handle
  uint32_t generation = 0;
  friend bool operator==(const EntityId&, const EntityId&) = default;
  explicit operator bool() const { return index != 0; }
};

struct EntityIdHash {
  size_t operator()(const EntityId& id) const noexcept {
    return std::hash<uint64_t>()((uint64_t(id.index) << 32) | id.generation);
  }
};

class Entity {
 public:
  Entity();
  // A copy is a new entity with an identity of its own.
  Entity(const Entity&);
  Entity& operator=(const Entity&) { return *this; }
  virtual ~Entity();

  EntityId id() const { return m_id; }
  static Entity* Resolve(EntityId id);
  // Number of live entities (for leak checks in tests).
  static size_t LiveCount();

 private:
  EntityId m_id;
};

}  // namespace engine
