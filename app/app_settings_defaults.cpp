// The built-in settings: every member a settings file may override, with its default.
// Keep the README's settings table in step with this list.
#include "app/app_settings_defaults.h"

namespace app {

const char* DefaultSettingsJson() {
  return R"json({
  "ads": {
    "idsJson": "{\"android\":{\"appId\":\"standin-android-app\",\"bannerId\":\"standin-android-banner\",\"rewaredId\":\"standin-android-rewarded\",\"interstitialId\":\"standin-android-interstitial\"},\"ios\":{\"appId\":\"standin-ios-app\",\"bannerId\":\"standin-ios-banner\",\"rewaredId\":\"standin-ios-rewarded\",\"interstitialId\":\"standin-ios-interstitial\"},\"debug\":{\"appId\":\"standin-debug-app\",\"bannerId\":\"standin-debug-banner\",\"rewaredId\":\"standin-debug-rewarded\",\"interstitialId\":\"standin-debug-interstitial\"}}",
    "type": "Android"
  },
  "adsSdk": {
    "banner": "fill",
    "interstitial": "fill",
    "rewarded": "fill",
    "delayMs": 300,
    "rewardedSeconds": 5,
    "consent": "notRequired"
  },
  "app": {
    "privacyPolicyUrl": "",
    "rateUrl": ""
  },
  "history": {
    "fluentMs": 3000
  },
  "i18n": {
    "translationFile": ""
  },
  "promo": {
    "databaseUrl": "",
    "probeUrl": ""
  }
})json";
}

// Times cannot run backwards; the stand-ins' waits stay within ten minutes.
std::span<const engine::SettingsRange> DefaultSettingsRanges() {
  static constexpr engine::SettingsRange kRanges[] = {
      {"adsSdk.delayMs", 0, 600000},
      {"adsSdk.rewardedSeconds", 0, 600},
  };
  return kRanges;
}

}  // namespace app
