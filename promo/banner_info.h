// The records of the cross-promotion catalogue: a promoted app's picture and link per language
// (Banner), a banner ready to show (Banners), the catalogue (BannerInfo), and the two enumerations of
// the banner start-up.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localisation/language_code.h"
#include "engine/render/picture.h"

enum class ConnectionStatus : int32_t { INITIALIZING = 0, READY = 1, ERROR = 2 };

enum class BannersType : int32_t { DEFAULT = 0, DOWNLOADED = 1 };

// One picture of one promoted app in one language.
struct Banner {
  std::string mediaUrl;   // address of the picture to download
  std::string actionUrl;  // link opened when the banner is tapped
  bool operator==(const Banner&) const = default;
};

// One banner ready to show: a picture and a link (empty: none). A built-in banner holds its picture
// (drawn in code); a downloaded one names its stored file instead, which the more-apps view decodes,
// scaled to the size it is drawn at, only while it shows the banner. Neither: its download is under way.
struct Banners {
  std::shared_ptr<const engine::Picture> banner;
  std::string action;
  std::string stored{};  // path of the stored picture; empty for a built-in banner or a loader

  bool hasPicture() const { return banner != nullptr || !stored.empty(); }
};

// The banners of one promoted app, by language key, in the order of the document.
class LangBanners {
 public:
  using Entry = std::pair<std::string, Banner>;

  const std::vector<Entry>& entries() const { return m_entries; }
  bool Has(std::string_view lang) const { return Find(lang) != nullptr; }
  const Banner* Find(std::string_view lang) const;
  // Adds an entry; false (and nothing added) when the key is already there.
  bool Add(std::string lang, Banner banner);
  bool operator==(const LangBanners&) const = default;

 private:
  std::vector<Entry> m_entries;
};

// A catalogue: its version tag, the share text and one map per promoted app. The position of a map in
// `list` is the app's index, which names its picture folder.
class BannerInfo {
 public:
  std::string cacheId;
  std::optional<std::string> share;
  std::vector<LangBanners> list;
  bool operator==(const BannerInfo&) const = default;
};

// The key of a language in the catalogue: the lowercased member name ("en", "pl", "cz").
std::string LanguageKey(LanguageCode code);
// True for "*" and for the key of every LanguageCode member. Only such keys ever name picture files.
bool IsLanguageKey(std::string_view key);
