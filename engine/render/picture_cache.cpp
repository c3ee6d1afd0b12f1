#include "engine/render/picture_cache.h"

#include "engine/runtime/main_thread.h"

namespace engine {

PictureCache& PictureCache::Shared() {
  static PictureCache cache;
  return cache;
}

PictureCache::~PictureCache() = default;

bool PictureCache::DecodeIfQueued(const Key& key, bool background) {
  {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(key);
    if (it == m_entries.end() || it->second.state != State::Queued) return false;
    it->second.state = State::Decoding;
  }
  std::string error;
  std::optional<Picture> decoded = LoadSvg(key.path, key.width, key.height, &error);
  PicturePtr picture = decoded ? Share(std::move(*decoded)) : nullptr;
  {
    std::lock_guard lock(m_mutex);
    Entry& entry = m_entries[key];  // Clear() may have dropped it meanwhile
    entry.state = State::Ready;
    entry.picture = std::move(picture);
    entry.error = std::move(error);
    ++(background ? m_counts.inBackground : m_counts.byAsker);
  }
  m_decoded.notify_all();
  return true;
}

PicturePtr PictureCache::Get(const Key& key, std::string* error) {
  {
    std::lock_guard lock(m_mutex);
    m_entries.try_emplace(key);  // a new entry is queued, for this asker to claim at once
  }
  DecodeIfQueued(key, false);
  std::unique_lock lock(m_mutex);
  m_decoded.wait(lock, [&] {
    auto it = m_entries.find(key);
    return it == m_entries.end() || it->second.state == State::Ready;
  });
  auto it = m_entries.find(key);
  if (it == m_entries.end()) return nullptr;
  if (!it->second.picture && error) *error = it->second.error;
  return it->second.picture;
}

void PictureCache::Prepare(std::vector<Key> keys, std::function<void()> done) {
  std::vector<Key> fresh;
  {
    std::lock_guard lock(m_mutex);
    for (Key& key : keys)
      if (m_entries.try_emplace(key).second) fresh.push_back(key);
  }
  for (Key& key : fresh) m_worker.Post([this, key = std::move(key)] { DecodeIfQueued(key, true); });
  if (!done) return;
  // Pictures claimed by askers may still be drawing when the worker gets here: wait for them too.
  m_worker.Post([this, keys = std::move(keys), done = std::move(done)]() mutable {
    {
      std::unique_lock lock(m_mutex);
      m_decoded.wait(lock, [&] {
        for (const Key& key : keys) {
          auto it = m_entries.find(key);
          if (it != m_entries.end() && it->second.state != State::Ready) return false;
        }
        return true;
      });
    }
    MainThread::Post(std::move(done));
  });
}

bool PictureCache::Ready(const Key& key) const {
  std::lock_guard lock(m_mutex);
  auto it = m_entries.find(key);
  return it != m_entries.end() && it->second.state == State::Ready;
}

void PictureCache::WaitIdle() { m_worker.WaitIdle(); }

PictureCache::Counts PictureCache::counts() const {
  std::lock_guard lock(m_mutex);
  return m_counts;
}

void PictureCache::Clear() {
  {
    std::lock_guard lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      it = it->second.state == State::Ready ? m_entries.erase(it) : std::next(it);
    }
    m_counts = {};
  }
}

}  // namespace engine
