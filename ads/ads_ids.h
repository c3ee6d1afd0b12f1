// The advert unit ids: one set per platform, read from a JSON text ("android", "ios", "debug", each
// with "appId", "bannerId", "rewaredId", "interstitialId"; a missing or non-text member stays empty),
// and AdsType, which picks the set.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

enum class AdsType : int32_t { Android = 0, Ios = 1, Debug = 2 };

struct AdIds {
  std::string appId;
  std::string bannerId;
  std::string rewaredId;
  std::string interstitialId;
};

class AdsIds {
 public:
  AdIds android;
  AdIds ios;
  AdIds debug;

  // Parses the ids text; text that is not a JSON object gives empty ids (logged).
  static AdsIds FromJson(std::string_view json);
  // The set picked by `type`; nullptr for a value outside the enumeration.
  const AdIds* ForType(AdsType type) const;
};

// "Android", "Ios" or "Debug" (the settings' spelling); any other text gives a value outside the
// enumeration, which picks no set of ids.
AdsType AdsTypeFromName(std::string_view name);
