// libFuzzer target for the banner catalogue: the database document and the cache file share one
// parser. Any text gives a catalogue (empty when unusable); a catalogue written to the cache file reads
// back as the same catalogue.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "promo/banner_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto info = promo::ParseBannerInfo(text);
  if (!info) __builtin_trap();
  std::string cache = promo::FormatBannerInfo(*info);
  auto again = promo::ParseBannerInfo(cache);
  if (!again || promo::FormatBannerInfo(*again) != cache) __builtin_trap();
  return 0;
}
