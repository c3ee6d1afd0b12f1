// EventBroker: the static meeting point between the advert manager and the layouts that make room for
// the banner. The manager registers a provider of the banner height; layouts ask for it without
// knowing whether a manager exists. Providers are added and removed like event handlers (by object and
// operation, or by the id returned for a plain callable); asking calls every
// provider in the order added and returns the value of the last one, or 0 when there is none.
// Providers on destroyed scene objects are skipped. Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/runtime/entity.h"

class EventBroker {
 public:
  class HeightProviders {
   public:
    using Id = uint64_t;

    template <class C, class M>
    void Add(C* object, M method) {
      static_assert(std::is_member_function_pointer_v<M>);
      Entry e = Key(object, method);
      if constexpr (std::is_base_of_v<engine::Entity, C>) {
        e.entity = static_cast<const engine::Entity*>(object)->id();
      }
      e.fn = [object, method]() -> float { return static_cast<float>((object->*method)()); };
      m_entries.push_back(std::move(e));
    }
    template <class C, class M>
    void Remove(C* object, M method) {
      RemoveLast(Key(object, method));
    }
    Id Add(std::function<float()> fn);
    void Remove(Id id);

    // Every live provider in order; the last one's value, or 0 with none.
    float Call() const;
    size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

   private:
    struct Entry {
      Id id = 0;
      const void* object = nullptr;
      std::array<unsigned char, 2 * sizeof(void*)> method{};
      engine::EntityId entity;
      std::function<float()> fn;
      bool SameAs(const Entry& o) const {
        return id == o.id && object == o.object && method == o.method;
      }
    };
    template <class C, class M>
    static Entry Key(C* object, M method) {
      static_assert(sizeof(M) <= 2 * sizeof(void*));
      Entry e;
      e.object = static_cast<const void*>(object);
      std::memcpy(e.method.data(), &method, sizeof(M));
      return e;
    }
    void RemoveLast(const Entry& key);

    std::vector<Entry> m_entries;
    Id m_nextId = 0;
  };

  // The banner height providers (the advert manager adds its own while it lives).
  static HeightProviders GetAdBanerHeight;

  // The banner height in pixels from the last provider added; 0 when none is registered.
  static float CallGerAdBanerHeight() { return GetAdBanerHeight.Call(); }
};
