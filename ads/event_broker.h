// EventBroker: the static meeting point between the advert manager and the layouts that make room for
// the banner. The manager registers a provider of the banner height; layouts ask for it without
// knowing whether a manager exists. Providers are added and removed like event handlers, with the same
// handler key (by object and operation, or by the id returned for a plain callable); asking calls every
// provider in the order added and returns the value of the last one, or 0 when there is none.
// Providers on destroyed scene objects are skipped. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/runtime/handler_key.h"

class EventBroker {
 public:
  class HeightProviders {
   public:
    using Id = engine::HandlerId;

    template <class C, class M>
    void Add(C* object, M method) {
      m_entries.push_back({engine::HandlerKey::ForMember(object, method),
                           [object, method]() -> float { return static_cast<float>((object->*method)()); }});
    }
    template <class C, class M>
    void Remove(C* object, M method) {
      RemoveLast(engine::HandlerKey::ForMember(object, method));
    }
    Id Add(std::function<float()> fn);
    void Remove(Id id);

    // Every live provider in order; the last one's value, or 0 with none.
    float Call() const;
    size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

   private:
    struct Entry {
      engine::HandlerKey key;
      std::function<float()> fn;
    };
    void RemoveLast(const engine::HandlerKey& key);

    std::vector<Entry> m_entries;
  };

  // The banner height providers (the advert manager adds its own while it lives).
  static HeightProviders GetAdBanerHeight;

  // The banner height in pixels from the last provider added; 0 when none is registered.
  static float CallGerAdBanerHeight() { return GetAdBanerHeight.Call(); }
};
