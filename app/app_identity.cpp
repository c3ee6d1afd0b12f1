#include "app/app_identity.h"

namespace app {

// The build system gives the id, the program's name and the version (CMakeLists.txt), the same ones
// the package installs under.
engine::AppIdentity Identity() {
  engine::AppIdentity identity;
  identity.identifier = TT_APP_ID;
  identity.version = TT_APP_VERSION;
  identity.assetFolder = TT_PROGRAM_NAME;
  identity.userAgent = TT_PROGRAM_NAME "/" TT_APP_VERSION;
  identity.windowTitle = "Times Tables";  // in English until the language is known (I18N::WINDOW_TITLE)
  identity.messagePrefix = TT_PROGRAM_NAME;
  return identity;
}

}  // namespace app
