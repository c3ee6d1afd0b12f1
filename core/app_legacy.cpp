// Conversion of the saves of older versions, run once by the profile start-up.
#include "core/app.h"

// Placeholder until the conversion is built: nothing to convert. A start-up that still has a flag
// set is a migrating one (as with no legacy data at all), so the five profiles are written new.
bool App::MigrateLegacySaves(std::vector<User>&) { return secondLegacySave == 1 || loadLegacySave == 1; }
