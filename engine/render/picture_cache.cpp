#include "engine/render/picture_cache.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"

namespace engine {
namespace {

// A kept picture's file: this header, then the RGBA pixels as the decoder gave them. Native byte order:
// the files are this machine's cache. The checksum covers the header before it and the pixels.
struct KeptHeader {
  char magic[4];
  uint32_t version;
  uint32_t keyWidth;  // the size the picture was asked for
  uint32_t keyHeight;
  uint32_t width;  // the picture's own
  uint32_t height;
  uint64_t svgSize;  // the SVG file's length and hash: a changed file is drawn again
  uint64_t svgHash;
  uint64_t checksum;
};
static_assert(sizeof(KeptHeader) == 48, "no padding: the header is written as it is");
constexpr char kKeptMagic[4] = {'P', 'I', 'X', 'K'};
constexpr uint32_t kKeptVersion = 1;

// A fast 64-bit hash over words (not for security: it tells a changed SVG and a damaged file).
uint64_t Hash(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = seed ^ (size * 0x9e3779b97f4a7c15ull);
  auto add = [&h](uint64_t w) {
    w *= 0x87c37b91114253d5ull;
    w = std::rotl(w, 31) * 0x4cf5ad432745937full;
    h = std::rotl(h ^ w, 27) * 5 + 0x52dce729;
  };
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    add(w);
  }
  uint64_t tail = 0;
  std::memcpy(&tail, p + i, size - i);
  add(tail);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

uint64_t Checksum(const KeptHeader& header, const uint8_t* pixels, size_t size) {
  return Hash(pixels, size, Hash(&header, offsetof(KeptHeader, checksum), 0));
}

std::string KeptPath(const std::string& folder, const PictureCache::Key& key) {
  return folder + "/" + std::filesystem::path(key.path).stem().string() + "-" + std::to_string(key.width) + "x" +
         std::to_string(key.height) + ".pixels";
}

KeptHeader MakeHeader(const PictureCache::Key& key, std::string_view svg) {
  KeptHeader header{};
  std::memcpy(header.magic, kKeptMagic, sizeof header.magic);
  header.version = kKeptVersion;
  header.keyWidth = static_cast<uint32_t>(key.width);
  header.keyHeight = static_cast<uint32_t>(key.height);
  header.svgSize = svg.size();
  header.svgHash = Hash(svg.data(), svg.size(), 0);
  return header;
}

// The largest side a kept picture asked for at `side` may have: the rasteriser fits the drawing into
// the size asked for, give or take its rounding (120 x 120 may come out as 121 x 121). Bounds what a
// file may claim, and so how much of one is read.
uint32_t KeptSideLimit(uint32_t side) {
  return static_cast<uint32_t>(std::min<uint64_t>(Picture::kMaxSide, side + uint64_t{side} / 8 + 1));
}

// The picture in the file when the file is whole and made from these SVG bytes at this size.
std::optional<Picture> ReadKept(const std::string& path, const KeptHeader& expected) {
  const uint32_t maxWidth = KeptSideLimit(expected.keyWidth);
  const uint32_t maxHeight = KeptSideLimit(expected.keyHeight);
  std::string bytes;
  const size_t maxBytes = sizeof(KeptHeader) + size_t{4} * maxWidth * maxHeight;
  if (!ReadFile(path, &bytes, nullptr, maxBytes) || bytes.size() < sizeof(KeptHeader)) return std::nullopt;
  KeptHeader header;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.magic, kKeptMagic, sizeof header.magic) != 0 || header.version != kKeptVersion ||
      header.keyWidth != expected.keyWidth || header.keyHeight != expected.keyHeight ||
      header.svgSize != expected.svgSize || header.svgHash != expected.svgHash) {
    return std::nullopt;
  }
  if (header.width == 0 || header.height == 0 || header.width > maxWidth || header.height > maxHeight) {
    return std::nullopt;
  }
  const size_t pixelBytes = size_t{header.width} * header.height * 4;
  if (bytes.size() != sizeof header + pixelBytes) return std::nullopt;
  const auto* pixels = reinterpret_cast<const uint8_t*>(bytes.data()) + sizeof header;
  if (Checksum(header, pixels, pixelBytes) != header.checksum) return std::nullopt;
  Picture picture(static_cast<int>(header.width), static_cast<int>(header.height));
  std::memcpy(picture.pixels().data(), pixels, pixelBytes);
  return picture;
}

std::string KeptBytes(KeptHeader header, const Picture& picture) {
  const std::vector<uint8_t>& pixels = picture.pixels();
  header.width = static_cast<uint32_t>(picture.width());
  header.height = static_cast<uint32_t>(picture.height());
  header.checksum = Checksum(header, pixels.data(), pixels.size());
  std::string bytes(sizeof header + pixels.size(), '\0');
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, pixels.data(), pixels.size());
  return bytes;
}

}  // namespace

PictureCache& PictureCache::Shared() {
  static PictureCache cache;
  return cache;
}

PictureCache::~PictureCache() = default;

bool PictureCache::DecodeIfQueued(const Key& key, bool background) {
  std::string folder;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(key);
    if (it == m_entries.end() || it->second.state != State::Queued) return false;
    it->second.state = State::Decoding;
    if (it->second.keepOnDisk) folder = m_diskFolder;
  }
  std::string error;
  std::optional<Picture> decoded;
  bool fromDisk = false;
  std::string keptPath;
  std::string keptBytes;
  if (folder.empty()) {
    decoded = LoadSvg(key.path, key.width, key.height, &error);
  } else if (std::string svg; ReadFile(key.path, &svg, &error)) {
    const KeptHeader header = MakeHeader(key, svg);
    keptPath = KeptPath(folder, key);
    decoded = ReadKept(keptPath, header);
    fromDisk = decoded.has_value();
    if (!decoded) {
      decoded = DecodeSvg(svg, key.width, key.height, &error);
      // Taken before the picture is shared: a renderer may take a shared picture's pixels over.
      if (decoded && !decoded->empty() && uint32_t(decoded->width()) <= KeptSideLimit(header.keyWidth) &&
          uint32_t(decoded->height()) <= KeptSideLimit(header.keyHeight)) {
        keptBytes = KeptBytes(header, *decoded);
      }
    }
  }
  PicturePtr picture = decoded ? Share(std::move(*decoded)) : nullptr;
  {
    std::lock_guard lock(m_mutex);
    Entry& entry = m_entries[key];  // Clear() may have dropped it meanwhile
    entry.state = State::Ready;
    entry.picture = std::move(picture);
    entry.error = std::move(error);
    ++(fromDisk ? m_counts.fromDisk : background ? m_counts.inBackground : m_counts.byAsker);
  }
  m_decoded.notify_all();
  // Written after the pictures queued before it, so that no decode waits for the disk.
  if (!keptBytes.empty()) {
    m_worker.Post([this, path = std::move(keptPath), bytes = std::move(keptBytes)] { WriteKept(path, bytes); });
  }
  return true;
}

void PictureCache::WriteKept(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string error = ec ? "cannot make " + std::filesystem::path(path).parent_path().string() + ": " + ec.message() : "";
  if (!ec) {
    RemoveStaleTempFiles(path);
    if (WriteFileAtomic(path, bytes, &error)) return;
  }
  {
    std::lock_guard lock(m_mutex);
    if (m_diskErrorLogged) return;
    m_diskErrorLogged = true;
  }
  Debug::LogDebug("Pictures are not kept on disk: " + error);
}

void PictureCache::UseDiskFolder(std::string folder) {
  std::lock_guard lock(m_mutex);
  m_diskFolder = std::move(folder);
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

void PictureCache::Prepare(std::vector<Key> keys, std::function<void()> done, Keep keep) {
  std::vector<Key> fresh;
  {
    std::lock_guard lock(m_mutex);
    for (Key& key : keys) {
      auto [it, added] = m_entries.try_emplace(key);
      if (added) fresh.push_back(key);
      // One queued already (by an earlier Prepare) is kept too when its claimer gets to it.
      if (keep == Keep::OnDisk && it->second.state == State::Queued) it->second.keepOnDisk = true;
    }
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
