// MainMenu: the start page "START". It shows which of the five profiles is current, the mode with its
// title and picture, the profile's progress in that mode as a bar that fills from 0 on every show with
// its target percentage shown at once, and the current language's flag. From it the child switches
// profile (after a question) or mode and goes to the lesson, the test, the settings, the tables, the
// languages and the about page; it opens the share sheet and the store page. The back key here closes
// a pop-up, or saves and sends the app to the background.
//
// Sources: main_menu.cpp (life cycle, navigation, profiles, mode, progress, back key),
// main_menu_banner.cpp (the bottom row kept above the advert banner and the remove-adverts button's
// visibility), main_menu_remove_ads.cpp (the remove-adverts question, its retry question and the reward).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ads/ads_state_event_args.h"
#include "ads/delete_ads_button_switch.h"
#include "localisation/language_code.h"
#include "engine/render/geometry.h"
#include "engine/render/picture_tools.h"
#include "engine/runtime/routine.h"
#include "localisation/flag_dictionary.h"
#include "ui/framework/page.h"
#include "ui/practice/user_icon.h"

class AdsManager;
class AnimateProgress;
class App;
class TestQuitWarning;
struct EventArgs;

namespace engine {
class Image;
class OnScreenKeyboard;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class MainMenu : public engine::ComponentT<MainMenu, Page>, public DeleteAdsButtonSwitch {
 public:
  static constexpr float kBannerMargin = 35;  // room between the bottom row and the banner

  // --- scene settings ---
  engine::Ref<engine::Object> multiplicationAppTitle;
  engine::Ref<engine::Object> divisionAppTitle;
  engine::Ref<engine::Object> deleteAdsBtn;
  engine::Ref<engine::RectTransform> bottomBtns;
  engine::Ref<engine::Image> changeAppModeImg;
  engine::Ref<engine::Image> sliderDetail;
  engine::PicturePtr appModeDivision;
  engine::PicturePtr appModeMultiplication;
  engine::Ref<TestQuitWarning> switchUserPrompt;
  engine::Ref<TestQuitWarning> deleteAdsPromptAndroid;
  engine::Ref<TestQuitWarning> adFailedToLoad;  // the retry question after the rewarded advert failed
  engine::Ref<engine::Object> moreAppPrompt;    // the more-apps pop-up's object
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<AnimateProgress> animateProgress;
  std::array<UserIcon, 5> users;
  engine::Ref<engine::Text> percent;
  engine::Ref<engine::Image> languageImage;
  std::vector<FlagDictionary> flags;
  std::string bundleId;
  // The web address the Rate button opens (the store's page of the app); the button is hidden when
  // there is none, as a desktop cannot open the phone's store.
  std::string rateUrl;

  // --- state ---
  engine::OnScreenKeyboard* keyboard = nullptr;  // refreshed each frame
  bool popUpActive = false;                      // a remove-adverts pop-up is open
  int32_t chosenUser = 0;
  engine::Vector3 bottomBtnsPos;  // bottomBtns' local position with no banner
  bool _banerVisiblityLastValue = false;

  MainMenu() = default;
  // A copy takes the scene settings and state; its own life cycle subscribes it.
  MainMenu(const MainMenu& other);

  // --- operations bound to the page's controls ---
  void Settings();
  void Languages();
  void Tables();
  void Learn();
  void BeginTest();
  void AppInfo();
  void Share();
  void Rate();
  void ChangeUser(int userIndex);
  void AcceptChangeUser();
  void CancelChangeUser();
  void ChangeMode(int mode);
  void OptionDown(engine::RectTransform* clickedOption);
  void OptionUp(engine::RectTransform* relasedOption);
  void SliderValueChanged(engine::Slider* slider);
  void RepositionBottomBtns();
  void RestartScene();
  void BackBtn() override;

  // --- the advert side (main_menu_banner.cpp) ---
  void SwitchOnOffDeleteAdsBtn(bool value) override;
  void OnAdsStateChangedHandler(AdsManager* sender, const AdsStateEventArgs& e);
  // Re-places the bottom row when the banner's visibility flag changes; checked once a second while
  // the menu is shown.
  engine::Routine CheckBanerVisibility();

  // --- the remove-adverts prompts (main_menu_remove_ads.cpp) ---
  // Asks whether to watch a rewarded advert; nothing while adverts are hidden.
  void DeleteAds();
  void OnDeleteAdsYesHandler();
  void OnDeleteAdsNoHandler();
  void AdFailedToLoadYesHandler();
  void AdFailedToLoadNoHandler();
  // The reward: hides every advert for a day, and the remove-adverts button with them.
  void RewardGranted(bool value);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CalculateProgress();
  void HideKeyboard();
  void LanguageChanged(LanguageCode newLanguage);
  void CurrentUserChanged(App* sender, const EventArgs& e);
  void CurrentModeChangedHandler(App* sender, const EventArgs& e);
  void PopUpHideOnBackBtn();
  void QuitAppOnPhoneBackBtn();
  void ShowModePicture();
  void ShowCurrentUserMarker(bool hideOthers);
  void CloseDeleteAdsPrompt();
  void OpenAdFailedToLoad();
  void CloseAdFailedToLoad();

  bool m_subscribedForLife = false;
};
