// The catalogue's two text forms: the database document (read) and the cache file (written and read
// back). Both share one layout:
//   {"banners": {"cacheId": "...", "list": [ {"<lang>": {"media_url": "...", "action_url": "..."}, ...},
//    null, ... ]}, "share": {"url": "..."}}
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "promo/banner_info.h"

namespace promo {

// Parses a catalogue. Text that is not JSON, a repeated key, an element of the list that is neither null
// nor an object, or a value of the wrong type gives an empty catalogue (no tag, no share text, no apps);
// it never throws. A null element of the list is skipped and takes no index.
std::shared_ptr<BannerInfo> ParseBannerInfo(std::string_view json);

// The cache file's text: one line followed by a line feed, every value escaped as JSON string content.
std::string FormatBannerInfo(const BannerInfo& banners);

// `text` escaped as the content of a JSON string (quotes, backslashes and control characters).
std::string EscapeJsonText(std::string_view text);

}  // namespace promo
