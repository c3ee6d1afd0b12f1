/*
 * Hands out and resolves entity handles through one slot table: construction claims a slot,
 * destruction empties it and queues its index for reuse.
 */
#include "engine/runtime/entity.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Entity* ptr = nullptr;
  uint32_t generation = 0;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> free;
  size_t live = 0;
};
// Built on first use, so an entity constructed during static initialisation finds it ready.
Registry& registry() {
  static Registry r;
  return r;
}

EntityId Register(Entity* e) {
  Registry& r = registry();
  uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  Slot& s = r.slots[index];
  s.ptr = e;
  // Slot 5, freed at generation 1, comes back as {5, 2}, so the old {5, 1} no longer matches.
  ++s.generation;
  ++r.live;
  return {index, s.generation};
}
}  // namespace

Entity::Entity() : m_id(Register(this)) {}
Entity::Entity(const Entity&) : m_id(Register(this)) {}

Entity::~Entity() {
  Registry& r = registry();
  Slot& s = r.slots[m_id.index];
  // Until the slot is reused its generation still matches old handles; this null makes them
  // resolve to nothing.
  s.ptr = nullptr;
  r.free.push_back(m_id.index);
  --r.live;
}

Entity* Entity::Resolve(EntityId id) {
  if (id.index == 0) return nullptr;
  Registry& r = registry();
  if (id.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index];
  return s.generation == id.generation ? s.ptr : nullptr;
}

size_t Entity::LiveCount() { return registry().live; }

}  // namespace engine
