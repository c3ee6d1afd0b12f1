// The link between App and the banner catalogue.
#include "core/app.h"
#include "promo/banners_manager.h"

void App::ReDownloadBanners() {
  if (BannersManager* banners = BannersManager::Instance()) banners->ReDownload();
}
