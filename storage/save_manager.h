// A small store that keeps one record per file in one directory, each file the gzip-compressed binary
// serialisation of the whole record (see RecordFormat). Reads are synchronous; writes are synchronous
// or queued on the store's worker thread. Every read and write of one record type holds that type's
// lock, so no read overlaps a write. Nothing is thrown to callers: failures are logged.
#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/runtime/log.h"
#include "storage/file_io.h"
#include "storage/gzip.h"
#include "storage/record_format.h"

template <class T>
class SaveManager {
 public:
  // Creates the directory (with missing parents) when it does not exist.
  explicit SaveManager(std::string dirPath) : _dirPath(std::move(dirPath)) {
    while (_dirPath.size() > 1 && _dirPath.back() == '/') _dirPath.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(_dirPath, ec);
    if (ec) engine::Debug::LogError("Bład zapisu: cannot create " + _dirPath + ": " + ec.message());
    RemoveStaleTemporaryFiles();
  }

  // Waits for the queued writes, so that a save asked for before shutdown reaches the disk.
  ~SaveManager() {
    {
      std::lock_guard<std::mutex> lock(m_queueMutex);
      m_stopping = true;
    }
    m_queueChanged.notify_all();
    if (m_worker.joinable()) m_worker.join();
  }

  SaveManager(const SaveManager&) = delete;
  SaveManager& operator=(const SaveManager&) = delete;

  void SaveSync(const std::string& fileName, const T& obj) {
    std::lock_guard<std::mutex> lock(_sync());
    std::string error;
    if (!Save(fileName, obj, error)) LogWriteFailure(error);
  }

  // Queues a write of `obj` as it is now; writes of this store run one at a time, in order. If the
  // worker cannot be started, the record is written at once instead, so that nothing is lost and no
  // queued job is left that nobody would ever run.
  void SaveAsync(const std::string& fileName, const T& obj) {
    Queue(fileName, [record = obj]() mutable { return std::move(record); });
  }

  // Queues a write of the record that `make` returns, called on the worker: a large new record (a
  // fresh profile's zeroed matrices) is then neither built nor copied by the caller. `make` must not
  // touch what only the caller's thread may use. Ordered with the other writes; without a worker it
  // runs at once, as SaveAsync.
  void SaveMadeAsync(const std::string& fileName, std::function<T()> make) { Queue(fileName, std::move(make)); }

  // Reads the record stored under `fileName`, after the writes queued so far (a read sees what was
  // saved before it). On a missing or unreadable file `result` is false and a newly constructed T is
  // returned.
  T Load(const std::string& fileName, bool& result) {
    WaitForPendingWrites();
    std::lock_guard<std::mutex> lock(_sync());
    result = false;
    std::string path = _dirPath + "/" + fileName + ".bin.gz";
    if (!storage::IsSafeFileName(fileName)) {
      engine::Debug::Log("Bład odczytu: invalid file name");
      return T();
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      engine::Debug::Log("Plik nie istnieje");
      return T();
    }
    std::string error;
    std::vector<uint8_t> stream;
    if (!Decompress(path, stream, error)) {
      engine::Debug::Log("Bład odczytu: " + error);
      return T();
    }
    engine::Debug::Log("Odczyt");
    try {
      T record = RecordFormat<T>::Blank();
      if (!RecordFormat<T>::Deserialize(stream.data(), stream.size(), record, error)) {
        engine::Debug::Log("Bład odczytu: " + error);
        return T();
      }
      result = true;
      return record;
    } catch (const std::exception& e) {
      engine::Debug::Log(std::string("Bład odczytu: ") + e.what());
      return T();
    }
  }

  // Renames the file of `fileName` to "<name>.bin.gz.damaged-<UTC time>" (with "-2", "-3" ... when
  // that name is taken), so that a record that cannot be read is kept for inspection instead of being
  // replaced. Returns the new path, or an empty string (logged) when there was nothing to move or the
  // rename failed.
  std::string MoveAside(const std::string& fileName) {
    std::lock_guard<std::mutex> lock(_sync());
    if (!storage::IsSafeFileName(fileName)) return {};
    const std::string path = _dirPath + "/" + fileName + ".bin.gz";
    if (!storage::PathTaken(path)) return {};
    const std::string base = path + ".damaged-" + storage::UtcTimeStamp();
    std::string target = base;
    for (int n = 2; storage::PathTaken(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
      engine::Debug::LogError("Cannot move the unreadable profile file " + path + " aside: " + ec.message());
      return {};
    }
    engine::Debug::LogWarning("Unreadable profile file moved aside to " + target);
    return target;
  }

  // Whether the file of `fileName` exists. Takes no lock.
  bool Exists(const std::string& fileName) const {
    if (!storage::IsSafeFileName(fileName)) return false;
    std::error_code ec;
    return std::filesystem::exists(_dirPath + "/" + fileName + ".bin.gz", ec);
  }

  // Blocks until every write queued so far has finished (used by tests and at shutdown).
  void WaitForPendingWrites() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_idle.wait(lock, [this] { return m_pending == 0; });
  }

  const std::string& dirPath() const { return _dirPath; }

 private:
  struct Job {
    std::string fileName;
    std::function<T()> make;  // called once, on the worker
  };

  void Queue(const std::string& fileName, std::function<T()> make) {
    Job job{fileName, std::move(make)};
    try {
      std::lock_guard<std::mutex> lock(m_queueMutex);
      if (!m_worker.joinable()) m_worker = std::thread([this] { WorkerLoop(); });
      m_queue.push_back(std::move(job));  // no effect when it throws: the job is still here
      ++m_pending;
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("Profile writer could not start, writing now: ") + e.what());
      if (job.make) SaveSync(job.fileName, job.make());
      return;
    }
    m_queueChanged.notify_all();
  }

  // One lock per record type, shared by every store of that type, alive for the whole process.
  static std::mutex& _sync() {
    static std::mutex* lock = new std::mutex();
    return *lock;
  }

  bool Save(const std::string& fileName, const T& obj, std::string& error) {
    try {
      if (!storage::IsSafeFileName(fileName)) {
        error = "invalid file name";
        return false;
      }
      std::string path = _dirPath + "/" + fileName + ".bin";
      std::vector<uint8_t> buffer = RecordFormat<T>::Serialize(obj);
      if (Compress(buffer, path, error)) return true;
      error = path + ".gz: " + error;
      return false;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }

  // Writes the gzip file `path` + ".gz", replacing it as a whole.
  bool Compress(const std::vector<uint8_t>& streamToCompress, const std::string& path, std::string& error) {
    std::vector<uint8_t> compressed;
    if (!gzip::Compress(streamToCompress.data(), streamToCompress.size(), compressed, error)) return false;
    return engine::WriteFileAtomic(
        path + ".gz", std::string_view(reinterpret_cast<const char*>(compressed.data()), compressed.size()), &error);
  }

  bool Decompress(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    std::vector<uint8_t> file;
    if (!storage::ReadWholeFile(path, file, error, gzip::kMaxDecompressedSize)) return false;
    return gzip::Decompress(file.data(), file.size(), out, error);
  }

  // The child's progress is not being kept: an error, naming the file and the reason.
  static void LogWriteFailure(const std::string& error) { engine::Debug::LogError("Bład zapisu: " + error); }

  void WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    while (true) {
      m_queueChanged.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
      if (m_queue.empty()) return;  // stopping with nothing left
      Job job = std::move(m_queue.front());
      m_queue.pop_front();
      lock.unlock();
      {
        std::lock_guard<std::mutex> sync(_sync());
        std::string error;
        if (!Save(job.fileName, job.make(), error)) LogWriteFailure(error);
      }
      lock.lock();
      if (--m_pending == 0) m_idle.notify_all();
    }
  }

  // Removes temporary files left by a process that died while writing (a live writer's are kept).
  void RemoveStaleTemporaryFiles() {
    std::lock_guard<std::mutex> lock(_sync());
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(_dirPath, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      const std::string name = it->path().filename().string();
      size_t mark = name.find(".bin.gz.tmp.");
      if (mark != std::string::npos) engine::RemoveStaleTempFiles(_dirPath + "/" + name.substr(0, mark + 7));
    }
  }

  std::string _dirPath;

  std::mutex m_queueMutex;
  std::condition_variable m_queueChanged;
  std::condition_variable m_idle;
  std::deque<Job> m_queue;
  size_t m_pending = 0;
  bool m_stopping = false;
  std::thread m_worker;
};
