#include "promo/banner_store.h"

#include <malloc.h>

#include <filesystem>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/render/picture_tools.h"
#include "promo/banner_info.h"

namespace promo {

namespace fs = std::filesystem;

namespace {

// The pixels of a large picture were freed: hand the memory back to the system at once. The C
// library would otherwise keep such blocks for the next large allocation of the thread, so that the
// resident size stayed at its peak after every decode.
void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

bool Fits(const engine::Picture& p) {
  return p.width() <= BannerStore::kShownWidth && p.height() <= BannerStore::kShownHeight;
}

}  // namespace

std::vector<uint8_t> BannerStore::PreparePicture(std::span<const uint8_t> downloaded, std::string* error) {
  std::vector<uint8_t> png;
  {
    auto picture = engine::Picture::Decode(downloaded, kBannerLimits, error);
    if (!picture) return {};
    if (Fits(*picture)) return picture->EncodePng(error);
    engine::Picture shown = engine::ScaleDown(*picture, kShownWidth, kShownHeight);
    picture.reset();
    png = shown.EncodePng(error);
  }
  ReturnFreedMemory();
  return png;
}

std::shared_ptr<const engine::Picture> BannerStore::LoadShownPicture(const std::string& path, std::string* error) {
  std::error_code ec;
  const auto writtenBefore = fs::last_write_time(path, ec);
  auto picture = engine::Picture::LoadFile(path, kBannerLimits, error);
  if (!picture) return nullptr;
  if (Fits(*picture)) return std::make_shared<const engine::Picture>(std::move(*picture));
  // A file stored at full size (by an earlier version): scaled once, and stored scaled for the next
  // showing, unless a download replaced it meanwhile.
  auto shown = std::make_shared<const engine::Picture>(engine::ScaleDown(*picture, kShownWidth, kShownHeight));
  picture.reset();
  ReturnFreedMemory();
  std::vector<uint8_t> png = shown->EncodePng(nullptr);
  if (!png.empty() && !ec && fs::last_write_time(path, ec) == writtenBefore && !ec)
    engine::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), nullptr);
  return shown;
}

std::string BannerStore::FolderPath(int32_t index) const {
  if (index < 0) return {};
  return m_dataPath + "/" + std::to_string(index);
}

std::optional<std::string> BannerStore::PicturePath(int32_t index, std::string_view lang) const {
  if (index < 0 || !IsLanguageKey(lang)) return std::nullopt;
  std::string name = lang == "*" ? std::string("default") : std::string(lang);
  return FolderPath(index) + "/" + name + ".png";
}

bool BannerStore::IsFileDownloaded(int32_t index, std::string_view lang) const {
  auto path = PicturePath(index, lang);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

bool BannerStore::WritePicture(int32_t index, std::string_view lang, std::span<const uint8_t> png,
                               std::string* error) const {
  auto path = PicturePath(index, lang);
  if (!path) {
    if (error) *error = "not a picture of the store";
    return false;
  }
  std::error_code ec;
  fs::create_directories(FolderPath(index), ec);
  if (ec) {
    if (error) *error = "cannot create " + FolderPath(index) + ": " + ec.message();
    return false;
  }
  return engine::WriteFileAtomic(*path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

std::shared_ptr<const engine::Picture> BannerStore::ReadPicture(int32_t index, std::string_view lang) const {
  auto path = PicturePath(index, lang);
  if (!path) return nullptr;
  auto picture = engine::Picture::LoadFile(*path, kBannerLimits, nullptr);
  if (!picture) return nullptr;
  return std::make_shared<const engine::Picture>(std::move(*picture));
}

void BannerStore::ClearPreviousBanners() const {
  for (int32_t n = 0;; ++n) {
    std::error_code ec;
    std::string folder = FolderPath(n);
    if (!fs::exists(folder, ec)) return;
    fs::remove_all(folder, ec);
    if (ec) return;  // a folder that cannot be removed would make the loop spin on it
  }
}

}  // namespace promo
