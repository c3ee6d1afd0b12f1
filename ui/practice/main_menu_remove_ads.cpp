// The main menu's remove-adverts prompts: the question whether to watch a rewarded advert, the retry
// question after the advert failed to show or was not ready in time, and the reward, which hides every
// advert for a day and the remove-adverts button with them.
#include "ads/ads_manager.h"
#include "ads/full_screen_rewaeded_ad_controller.h"
#include "engine/runtime/log.h"
#include "engine/scene/object.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/main_menu.h"

namespace {
// The remove-adverts question's decline label.
constexpr const char* kDeclineKey = "^no";
}  // namespace

void MainMenu::DeleteAds() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads || ads->GetAdsHidden()) return;
  // Loading starts now, so that the advert may be ready by the time the child has read the question.
  ads->LoadRewardedAd();
  TestQuitWarning* prompt = deleteAdsPromptAndroid.get();
  if (!prompt) return;
  // Shown before its texts are set, as a label takes its key when it is first shown.
  prompt->gameObject().SetActive(true);
  prompt->ChangeText(kDeclineKey, "^watchAd", "^deleteAds2");
  prompt->Listen(this, &MainMenu::OnDeleteAdsYesHandler, &MainMenu::OnDeleteAdsNoHandler);
  popUpActive = true;
}

void MainMenu::CloseDeleteAdsPrompt() {
  if (TestQuitWarning* prompt = deleteAdsPromptAndroid.get()) {
    prompt->Forget(this, &MainMenu::OnDeleteAdsYesHandler, &MainMenu::OnDeleteAdsNoHandler);
    prompt->gameObject().SetActive(false);
  }
}

void MainMenu::OnDeleteAdsNoHandler() {
  CloseDeleteAdsPrompt();
  engine::Debug::Log("No");
  popUpActive = false;
}

void MainMenu::OnDeleteAdsYesHandler() {
  CloseDeleteAdsPrompt();
  engine::Debug::Log("Yes");
  engine::Debug::Log("AddWatched!");
  if (AdsManager* ads = AdsManager::Instance()) {
    // The callbacks may come long after this call (the advert runs for seconds): they hold the menu
    // by a handle and do nothing once it is gone.
    engine::Ref<MainMenu> self(this);
    auto retry = [self] {
      if (MainMenu* menu = self.get()) menu->OpenAdFailedToLoad();
    };
    ads->ShowRewardedAd([] { engine::Debug::Log("Ads closed before reward"); }, retry, retry);
  }
  popUpActive = false;
}

void MainMenu::OpenAdFailedToLoad() {
  TestQuitWarning* prompt = adFailedToLoad.get();
  if (!prompt) return;
  // A failure reported again while the question is open adds nothing: one answer, one new attempt.
  if (prompt->gameObject().activeInHierarchy()) return;
  prompt->gameObject().SetActive(true);
  prompt->ChangeText("^no", "^yes", "^adLoadFailed");
  prompt->Listen(this, &MainMenu::AdFailedToLoadYesHandler, &MainMenu::AdFailedToLoadNoHandler);
}

void MainMenu::CloseAdFailedToLoad() {
  if (TestQuitWarning* prompt = adFailedToLoad.get()) {
    prompt->Forget(this, &MainMenu::AdFailedToLoadYesHandler, &MainMenu::AdFailedToLoadNoHandler);
    prompt->gameObject().SetActive(false);
  }
}

void MainMenu::AdFailedToLoadYesHandler() {
  CloseAdFailedToLoad();
  OnDeleteAdsYesHandler();
}

void MainMenu::AdFailedToLoadNoHandler() {
  CloseAdFailedToLoad();
  popUpActive = false;
}

void MainMenu::RewardGranted(bool value) {
  engine::Debug::Log(std::string("Nagroda :") + (value ? "True" : "False"));
  if (!value) return;
  engine::Debug::Log("Nagroda reklamy out");
  if (AdsManager* ads = AdsManager::Instance()) ads->HideAds(true);
  SwitchOnOffDeleteAdsBtn(false);
}
