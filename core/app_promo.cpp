// The link between App and the banner catalogue.
#include "core/app.h"

// Placeholder until the banner catalogue is built.
void App::ReDownloadBanners() {}
