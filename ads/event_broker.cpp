#include "ads/event_broker.h"

EventBroker::HeightProviders EventBroker::GetAdBanerHeight;

EventBroker::HeightProviders::Id EventBroker::HeightProviders::Add(std::function<float()> fn) {
  const Id id = ++m_nextId;
  Entry e;
  e.id = id;
  e.fn = std::move(fn);
  m_entries.push_back(std::move(e));
  return id;
}

void EventBroker::HeightProviders::Remove(Id id) {
  Entry e;
  e.id = id;
  RemoveLast(e);
}

void EventBroker::HeightProviders::RemoveLast(const Entry& key) {
  for (size_t i = m_entries.size(); i-- > 0;) {
    if (m_entries[i].SameAs(key)) {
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
    if (e.entity && !engine::Entity::Resolve(e.entity)) continue;
    value = e.fn();
  }
  return value;
}
