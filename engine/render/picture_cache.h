// The shared pictures drawn from SVG files at a given size: each file and size is rasterised once and
// shared while the process lives. Pictures that a page will need can be decoded ahead on a background
// thread (Prepare) and are handed over to the cache as each is done, so showing the page costs no
// decoding. A picture asked for (Get) while it still waits in that thread's queue is decoded at once by
// the asker instead, and one being decoded there is waited for: a picture is never decoded twice and
// Get never returns before it is ready. Get and Prepare may be called from any thread.
//
// Pictures prepared with Keep::OnDisk (the first screen's) are also kept in a folder (UseDiskFolder),
// one file per picture and size, so that the next process reads their pixels instead of rasterising
// the SVG again (and does not load the rasteriser). A file counts only while its SVG file has the same
// bytes; a damaged, truncated or stale file is ignored, the SVG decoded and the file written again.
// Files are written on the background thread after the decode; a folder that cannot be written only
// costs the speed.
#pragma once
#include <compare>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/picture_tools.h"
#include "engine/runtime/task_worker.h"

namespace engine {

class PictureCache {
 public:
  // An SVG file and the size to draw it at (its drawing fitted into width x height, aspect kept).
  struct Key {
    std::string path;
    int width = 0;
    int height = 0;
    auto operator<=>(const Key&) const = default;
  };

  // The cache the app's pictures share.
  static PictureCache& Shared();

  PictureCache() = default;
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture, decoded now when nobody has decoded it yet; null when the file cannot be drawn, with
  // the reason in `error` (a failure is remembered and not tried again).
  PicturePtr Get(const Key& key, std::string* error = nullptr);
  // Whether Prepare's pictures are kept in the disk folder as well as in memory.
  enum class Keep { InMemory, OnDisk };
  // The folder for the pictures kept on disk (made when the first is written); empty (the default):
  // none is kept. Set it before preparing them.
  void UseDiskFolder(std::string folder);
  // Queues the pictures not in the cache yet for decoding on the background thread, in the order
  // given. `done`, when given, runs on the main thread (engine::MainThread) once every one of them is
  // in the cache, whoever decoded it. With Keep::OnDisk, the queued ones are read from the disk folder
  // when their files are good and written there when decoded.
  void Prepare(std::vector<Key> keys, std::function<void()> done = {}, Keep keep = Keep::InMemory);
  // Whether the picture is decoded (or known not to decode).
  bool Ready(const Key& key) const;
  // Blocks until the background thread has nothing left to do (tests and benchmarks).
  void WaitIdle();

  // How many pictures were decoded by askers (Get) and how many on the background thread, and how
  // many were read from the disk folder instead (by either).
  struct Counts {
    size_t byAsker = 0;
    size_t inBackground = 0;
    size_t fromDisk = 0;
  };
  Counts counts() const;
  // Forgets every picture and count (tests); pictures queued meanwhile are still decoded.
  void Clear();

 private:
  enum class State { Queued, Decoding, Ready };
  struct Entry {
    State state = State::Queued;
    bool keepOnDisk = false;
    PicturePtr picture;
    std::string error;
  };
  // Decodes the entry for `key` when it is still queued (claiming it); returns whether it did.
  bool DecodeIfQueued(const Key& key, bool background);
  // Writes a kept picture's file; on the background thread.
  void WriteKept(const std::string& path, const std::string& bytes);

  mutable std::mutex m_mutex;
  std::condition_variable m_decoded;
  std::map<Key, Entry> m_entries;
  Counts m_counts;
  std::string m_diskFolder;
  bool m_diskErrorLogged = false;
  // Last member: destroyed (stopped and joined) first, while what its tasks touch still exists.
  TaskWorker m_worker;
};

}  // namespace engine
