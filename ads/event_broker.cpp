/*
 * Keeps the providers in a vector in the order added, so asking runs from oldest to newest and
 * removal searches from the newest back.
 */
#include "ads/event_broker.h"

EventBroker::HeightProviders EventBroker::GetAdBanerHeight;

EventBroker::HeightProviders::Id EventBroker::HeightProviders::Add(std::function<float()> fn) {
  // Two callables cannot be compared, so a fresh key is made and its id is the caller's only
  // handle for removal.
  engine::HandlerKey key = engine::HandlerKey::Fresh();
  m_entries.push_back({key, std::move(fn)});
  return key.id;
}

void EventBroker::HeightProviders::Remove(Id id) {
  engine::HandlerKey key;
  key.id = id;
  RemoveLast(key);
}

void EventBroker::HeightProviders::RemoveLast(const engine::HandlerKey& key) {
  // Counting down before the body lets the unsigned index stop at 0 without wrapping.
  for (size_t i = m_entries.size(); i-- > 0;) {
    if (m_entries[i].key.SameAs(key)) {
      m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

float EventBroker::HeightProviders::Call() const {
  // A provider may add or remove providers while it runs; work on a copy.
  const std::vector<Entry> snapshot = m_entries;
  float value = 0.0f;
  for (const Entry& e : snapshot) {
    // Tested right before the call, as an earlier provider in this loop may have destroyed the
    // owner; a skipped entry leaves the previous value standing.
    if (!e.key.OwnerAlive()) continue;
    value = e.fn();
  }
  return value;
}
