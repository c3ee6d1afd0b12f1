// What names this app to the player: its id (the data directory's name), version, installed asset
// folder, user agent, window title and message prefix. Handed to RunPlayer, and set at the very start of
// main so that the subcommands and the start-up log see it too.
#pragma once
#include "engine/platform/application.h"

namespace app {
engine::AppIdentity Identity();
}  // namespace app
