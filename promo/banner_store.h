// The picture store of the banners under the app's data directory: one folder per app index, in it one
// PNG per language key, the default language "*" stored as "default.png":
//   <data>/<index>/<lang>.png
// Only integer indexes and the keys of LanguageCode (or "*") ever form a path, so nothing read from a
// downloaded document can reach outside these folders. Safe to use from any thread.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture.h"

namespace promo {

class BannerStore {
 public:
  // What a banner needs: a downloaded or stored picture claiming more in its header is refused
  // before decoding (an 8192 px square would take 256 MB decoded).
  static constexpr int kMaxBannerSide = 2048;
  static constexpr int64_t kMaxBannerPixels = int64_t{2048} * 2048;
  static constexpr engine::Picture::Limits kBannerLimits{kMaxBannerSide, kMaxBannerPixels};
  // The size a banner is drawn at on the 1080 px wide canvas; pictures are kept at most this large.
  static constexpr int kShownWidth = 840;
  static constexpr int kShownHeight = 336;

  explicit BannerStore(std::string dataPath) : m_dataPath(std::move(dataPath)) {}

  // Decodes downloaded picture bytes within kBannerLimits, scales them down to at most the shown size
  // and encodes them as PNG; empty (with a reason) when refused. Slow for large pictures, so the
  // manager runs it on the network thread.
  static std::vector<uint8_t> PreparePicture(std::span<const uint8_t> downloaded, std::string* error);
  // The stored picture at `path` (a PicturePath), scaled down to at most the shown size; null when
  // missing or unreadable. A file larger than that (stored by an earlier version) is written back
  // scaled, so it is decoded at full size only once. For a worker thread.
  static std::shared_ptr<const engine::Picture> LoadShownPicture(const std::string& path, std::string* error);

  const std::string& dataPath() const { return m_dataPath; }
  // "<data>/<index>"; empty for a negative index.
  std::string FolderPath(int32_t index) const;
  // "<data>/<index>/<lang>.png"; nothing for a negative index or a key that is not a language key.
  std::optional<std::string> PicturePath(int32_t index, std::string_view lang) const;

  bool IsFileDownloaded(int32_t index, std::string_view lang) const;
  // Writes the PNG bytes (creating the index's folder) so that the file appears whole or not at all.
  bool WritePicture(int32_t index, std::string_view lang, std::span<const uint8_t> png, std::string* error) const;
  // The stored picture, read afresh at its stored size; null when missing or unreadable.
  std::shared_ptr<const engine::Picture> ReadPicture(int32_t index, std::string_view lang) const;
  // Deletes the folders 0, 1, 2, ... with their contents, stopping at the first that does not exist.
  void ClearPreviousBanners() const;

 private:
  std::string m_dataPath;
};

}  // namespace promo
