// The built-in settings document (JSON) that a --settings file overrides member by member.
#pragma once

namespace app {
const char* DefaultSettingsJson();
}
