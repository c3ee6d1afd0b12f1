/*
 * Hands out one shared picture per language, kept in static tables indexed by language code for
 * the rest of the run. AllFlags draws nothing itself: each entry carries a callback into
 * FlagPicture, so every user of a flag shares the same cache.
 */
#include "scene/flags.h"

#include <array>
#include <string>

#include "engine/render/text/emoji.h"
#include "engine/runtime/log.h"
#include "localisation/language_names.h"
#include "scene/theme.h"

namespace app {

engine::PicturePtr FlagPicture(LanguageCode code) {
  static std::array<engine::PicturePtr, LANGUAGE_CODE_COUNT> cache;
  static std::array<bool, LANGUAGE_CODE_COUNT> tried{};
  const auto i = static_cast<int32_t>(code);
  // The code is used as an array index below, so values outside the table stop here.
  if (i < 0 || i >= LANGUAGE_CODE_COUNT) return nullptr;
  const auto slot = static_cast<size_t>(i);
  if (tried[slot]) return cache[slot];
  // Marked before drawing, so a failure is remembered as null and neither retried nor logged
  // again.
  tried[slot] = true;
  const std::string_view country = FlagCountry(code);
  if (country.empty()) {
    // Same proportions as the emoji flags, so that every flag lines up.
    cache[slot] = theme::Picture("flag_ca", 136, 128);
    return cache[slot];
  }
  std::string error;
  if (auto p = engine::text::RenderEmoji(engine::text::RegionalIndicators(country), &error)) {
    cache[slot] = engine::Share(std::move(*p));
  } else {
    engine::Debug::LogWarning("Flag " + std::string(country) + " cannot be drawn: " + error);
  }
  return cache[slot];
}

std::vector<FlagDictionary> AllFlags() {
  std::vector<FlagDictionary> flags;
  for (int32_t i = 0; i < LANGUAGE_CODE_COUNT; ++i) {
    const auto code = static_cast<LanguageCode>(i);
    // The code is captured by value because the callback outlives this loop.
    flags.push_back({code, nullptr, [code] { return FlagPicture(code); }});
  }
  return flags;
}

}  // namespace app
