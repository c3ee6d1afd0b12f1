#include "promo/more_app.h"

#include "engine/platform/url_opener.h"

void MoreApp::Init(Banners banner) {
  if (!banner.hasPicture()) {
    if (_loader) _loader->SetActive(true);
    if (_transformBtn) _transformBtn->ShadowSwitch(false);
    if (_lang) _lang->SetEnabled(false);
    return;  // _banner stays unset: a tap on a loader opens nothing
  }
  if (_transformBtn) _transformBtn->ShadowSwitch(true);
  if (_loader) _loader->SetActive(false);
  if (_lang) {
    // A stored picture comes a few frames later; until then the card is clear but still takes the tap.
    _lang->texture = banner.banner;
    SetPictureVisible(banner.banner != nullptr);
    _lang->SetEnabled(true);
  }
  _banner = std::move(banner);
}

void MoreApp::SetPictureVisible(bool visible) {
  engine::Color c = _lang->color;
  c.a = visible ? 1.0f : 0.0f;
  _lang->color = c;
}

void MoreApp::ShowPicture(engine::PicturePtr picture) {
  if (!_lang) return;
  _lang->texture = picture;
  SetPictureVisible(picture != nullptr);
}

void MoreApp::DropPicture() {
  if (!_lang || !_banner || _banner->stored.empty()) return;
  _lang->texture = nullptr;
  SetPictureVisible(false);
}

const std::string& MoreApp::storedPicture() const {
  static const std::string kNone;
  return _banner ? _banner->stored : kNone;
}

void MoreApp::Clicked() {
  if (!_banner || _banner->action.empty()) return;
  // The opener takes http, https and the store scheme only and logs anything else as refused.
  engine::UrlOpener::Open(_banner->action);
}

void MoreApp::Downloading() {
  if (_loader) _loader->SetActive(true);
}
