// The built-in settings document (JSON) that a --settings file overrides member by member, and the
// ranges of its numbers.
#pragma once
#include <span>

#include "engine/platform/settings.h"

namespace app {
const char* DefaultSettingsJson();
std::span<const engine::SettingsRange> DefaultSettingsRanges();
}  // namespace app
