// The main menu's side of the advert banner: the bottom row of buttons sits above the banner whenever
// adverts may be visible, and the remove-adverts button is shown exactly while adverts are not hidden.
#include "ads/ads_manager.h"
#include "ads/event_broker.h"
#include "engine/runtime/log.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "ui/practice/main_menu.h"

void MainMenu::RepositionBottomBtns() {
  AdsManager* ads = AdsManager::Instance();
  if (engine::RectTransform* row = bottomBtns.get()) {
    engine::Vector3 pos = row->localPosition();
    pos.y = bottomBtnsPos.y;
    if (ads && !ads->AreAdsInVisible()) pos.y += EventBroker::CallGerAdBanerHeight() + kBannerMargin;
    row->SetLocalPosition(pos);
  }
  if (ads) SwitchOnOffDeleteAdsBtn(!ads->GetAdsHidden());
}

void MainMenu::SwitchOnOffDeleteAdsBtn(bool value) {
  if (engine::Object* btn = deleteAdsBtn.get()) btn->SetActive(value);
}

void MainMenu::OnAdsStateChangedHandler(AdsManager*, const AdsStateEventArgs&) { RepositionBottomBtns(); }

engine::Routine MainMenu::CheckBanerVisibility() {
  for (;;) {
    AdsManager* ads = AdsManager::Instance();
    const bool visible = ads && ads->BannerVisible();
    if (visible != _banerVisiblityLastValue) {
      engine::Debug::Log(std::string("CHANGE: ") + (visible ? "True" : "False"));
      _banerVisiblityLastValue = visible;
      RepositionBottomBtns();
    }
    co_await engine::WaitForSeconds{1.0};
  }
}
