// AdsStateEventArgs: what OnAdsStateChanged tells its handlers, whether adverts are active (the banner
// loaded) or not (the banner failed to load, or adverts were hidden by a reward).
#pragma once

class AdsStateEventArgs {
 public:
  explicit AdsStateEventArgs(bool areAdsActive) : AreAdsActive(areAdsActive) {}

  const bool AreAdsActive;
};
