// libFuzzer target for the settings file: the input is merged over the built-in defaults. Any text
// must be merged or refused with a message; nothing may throw, overflow the stack or grow without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app_settings_defaults.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetEcho(false);
    return true;
  }();
  (void)quiet;
  std::string error;
  if (!engine::Settings::LoadDefaults(app::DefaultSettingsJson(), &error, app::DefaultSettingsRanges()))
    __builtin_trap();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  error.clear();
  bool merged = engine::Settings::MergeText(text, "fuzz", &error);
  if (!merged && error.empty()) __builtin_trap();  // a refusal always says why
  // What was taken keeps its times within their ranges.
  const int64_t delay = engine::Settings::GetInt("adsSdk.delayMs");
  if (delay < 0 || delay > 600000) __builtin_trap();
  // The typed getters answer whatever the merge left.
  (void)engine::Settings::GetString("promo.databaseUrl");
  (void)engine::Settings::GetInt("adsSdk.delayMs");
  (void)engine::Settings::GetDouble("adsSdk.rewardedSeconds");
  (void)engine::Settings::GetBool("nothing.here");
  (void)engine::Settings::Document().dump();
  return 0;
}
