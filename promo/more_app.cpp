#include "promo/more_app.h"

#include "engine/platform/url_opener.h"

void MoreApp::Init(Banners banner) {
  if (!banner.banner) {
    if (_loader) _loader->SetActive(true);
    if (_transformBtn) _transformBtn->ShadowSwitch(false);
    if (_lang) _lang->SetEnabled(false);
    return;  // _banner stays unset: a tap on a loader opens nothing
  }
  if (_transformBtn) _transformBtn->ShadowSwitch(true);
  if (_loader) _loader->SetActive(false);
  if (_lang) {
    _lang->texture = banner.banner;
    _lang->SetEnabled(true);
  }
  _banner = std::move(banner);
}

void MoreApp::Clicked() {
  if (!_banner || _banner->action.empty()) return;
  // The opener takes http, https and the store scheme only and logs anything else as refused.
  engine::UrlOpener::Open(_banner->action);
}

void MoreApp::Downloading() {
  if (_loader) _loader->SetActive(true);
}
