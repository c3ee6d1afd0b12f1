/*
 * Keeps the start page in step with App: the title, mode picture and progress bar are redrawn from
 * App's current values on every show and again when the profile or mode changes. The handlers have
 * three lifetimes: the mode handler lives from OnEnable to OnDisable, the language, profile and
 * reward handlers from Start to OnDestroy, and the advert-state handler from Awake to OnDestroy.
 * The control methods change App or move to another page. Switching profile takes two steps, since
 * ChangeUser only stores the choice and AcceptChangeUser applies it.
 */
#include "ui/practice/main_menu.h"

#include <cmath>
#include <cstdio>

#include "ads/ads_manager.h"
#include "ads/full_screen_rewaeded_ad_controller.h"
#include "core/app.h"
#include "core/page_names.h"
#include "engine/platform/on_screen_keyboard.h"
#include "engine/platform/share_sheet.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/idle_work.h"
#include "engine/runtime/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/platform/application.h"
#include "localisation/i18n.h"
#include "promo/banners_manager.h"
#include "ui/framework/animate_progress.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/speak_question.h"

namespace {
// Both the distance a pressed button moves down and the depth of its shadow at rest; OptionDown
// and OptionUp rely on the two being equal.
constexpr float kPressOffset = 15;

void SetActive(const engine::Ref<engine::Object>& o, bool active) {
  if (engine::Object* obj = o.get()) obj->SetActive(active);
}
void SetIconShown(const UserIcon& user, bool shown) {
  if (engine::Image* icon = user.icon.get()) icon->gameObject().SetActive(shown);
}
}  // namespace

// Written out by hand, so a new field reaches the copy only if it is listed here.
// m_subscribedForLife is left at false on purpose: the copy has no handlers of its own until its
// Start runs, and its OnDestroy must not act as if it had.
MainMenu::MainMenu(const MainMenu& other)
    : engine::ComponentT<MainMenu, Page>(other),
      multiplicationAppTitle(other.multiplicationAppTitle),
      divisionAppTitle(other.divisionAppTitle),
      deleteAdsBtn(other.deleteAdsBtn),
      bottomBtns(other.bottomBtns),
      changeAppModeImg(other.changeAppModeImg),
      sliderDetail(other.sliderDetail),
      appModeDivision(other.appModeDivision),
      appModeMultiplication(other.appModeMultiplication),
      switchUserPrompt(other.switchUserPrompt),
      deleteAdsPromptAndroid(other.deleteAdsPromptAndroid),
      adFailedToLoad(other.adFailedToLoad),
      moreAppPrompt(other.moreAppPrompt),
      progressSlider(other.progressSlider),
      animateProgress(other.animateProgress),
      users(other.users),
      percent(other.percent),
      languageImage(other.languageImage),
      flags(other.flags),
      bundleId(other.bundleId),
      popUpActive(other.popUpActive),
      chosenUser(other.chosenUser),
      bottomBtnsPos(other.bottomBtnsPos),
      _banerVisiblityLastValue(other._banerVisiblityLastValue) {}

void MainMenu::VisitRefs(engine::RefVisitor& v) {
  v(multiplicationAppTitle);
  v(divisionAppTitle);
  v(deleteAdsBtn);
  v(bottomBtns);
  v(changeAppModeImg);
  v(sliderDetail);
  v(switchUserPrompt);
  v(deleteAdsPromptAndroid);
  v(adFailedToLoad);
  v(moreAppPrompt);
  v(progressSlider);
  v(animateProgress);
  // UserIcon is a plain entry and not a reference itself, so the reference inside each one is
  // passed on separately.
  for (UserIcon& u : users) v(u.icon);
  v(percent);
  v(languageImage);
}

// --- life cycle ---

void MainMenu::Awake() {
  // The resting place is read before RepositionBottomBtns can move the row; read afterwards, a
  // place already shifted for the banner would count as the one without it.
  if (engine::RectTransform* row = bottomBtns.get()) bottomBtnsPos = row->localPosition();
  if (AdsManager* ads = AdsManager::Instance()) ads->OnAdsStateChanged.Add(this, &MainMenu::OnAdsStateChangedHandler);
  RepositionBottomBtns();
}

void MainMenu::OnEnable() {
  AdsManager* ads = AdsManager::Instance();
  if (ads) SwitchOnOffDeleteAdsBtn(!ads->GetAdsHidden());
  if (App::instance) App::instance->OnModeChanged.Add(this, &MainMenu::CurrentModeChangedHandler);
  // Only switches the current profile's icon on; the other icons are left as they are.
  ShowCurrentUserMarker(false);
  ShowModePicture();
  CalculateProgress();
  // The flag is stored together with a first placing of the row, so the once-a-second check
  // started below has to act only on later changes. OnDisable stops that check, so repeated shows
  // don't pile up several of them.
  _banerVisiblityLastValue = ads && ads->BannerVisible();
  RepositionBottomBtns();
  StartCoroutine(CheckBanerVisibility());
  // Whether questions are read aloud is decided once per profile by probing the sound card, a few
  // milliseconds: done while the menu rests, not in the first frame of a page that asks.
  engine::IdleWork::Post([menu = engine::Ref<MainMenu>(this)] {
    // The work may run after the menu is gone, so it holds a reference and checks it first. The
    // answer is dropped here; the call is made only so that the decision is already taken when a
    // page needs it.
    if (menu.get()) SpeakQuestion::ReadAloud();
  });
}

void MainMenu::Start() {
  I18N::OnLanguageChanged.Add(this, &MainMenu::LanguageChanged);
  // The event reports changes only, so the language already in use is applied by hand to get the
  // right flag from the start.
  if (I18N* i18n = I18N::instance()) LanguageChanged(i18n->GetCurrentLanguage());
  if (App::instance) App::instance->OnCurrentUserChanged.Add(this, &MainMenu::CurrentUserChanged);
  m_subscribedForLife = true;
  if (AdsManager* ads = AdsManager::Instance()) SwitchOnOffDeleteAdsBtn(!ads->GetAdsHidden());
  FullScreenRewaededAdController::OnRewardGranted.Add(this, &MainMenu::RewardGranted);
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadFullScreenAd();
}

void MainMenu::OnDisable() {
  // A mode change made while the menu is hidden isn't lost: the next OnEnable reads the mode and
  // progress afresh.
  if (App::instance) App::instance->OnModeChanged.Remove(this, &MainMenu::CurrentModeChangedHandler);
  StopAllCoroutines();
}

void MainMenu::OnDestroy() {
  // The language, profile and advert-state handlers stay for the life of the scene; a destroyed
  // menu is skipped by the events, but a reloaded scene must not keep stale entries around.
  if (m_subscribedForLife) {
    I18N::OnLanguageChanged.Remove(this, &MainMenu::LanguageChanged);
    if (App::instance) App::instance->OnCurrentUserChanged.Remove(this, &MainMenu::CurrentUserChanged);
    // The reward event is static and outlives the scene.
    FullScreenRewaededAdController::OnRewardGranted.Remove(this, &MainMenu::RewardGranted);
  }
  // Outside the check above because this handler was added in Awake, and a menu destroyed before
  // its Start ran still has it.
  if (AdsManager* ads = AdsManager::Instance())
    ads->OnAdsStateChanged.Remove(this, &MainMenu::OnAdsStateChangedHandler);
}

void MainMenu::Update() {
  Page::Update();
  // The pointer isn't owned, so it is read again each frame rather than kept; HideKeyboard uses
  // the latest one.
  keyboard = engine::OnScreenKeyboard::Current();
}

// --- navigation ---

void MainMenu::Settings() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  ChangePage(page_name::kSettings, AnimationDirection::RIGHT);
  HideKeyboard();
}

void MainMenu::Languages() {
  ChangePage(page_name::kLanguages, AnimationDirection::LEFT);
  HideKeyboard();
}

void MainMenu::Tables() {
  ChangePage(page_name::kTables, AnimationDirection::LEFT);
  HideKeyboard();
}

void MainMenu::Learn() {
  // Stores the bar's target, not its momentary position, as the starting point from which
  // LearnSummary works out the gain. A tap while the bar is still filling therefore stores the
  // same value as a later one.
  if (App::instance && animateProgress) App::instance->SetPreviousPercent(animateProgress->GetSum());
  ChangePage(page_name::kLearnStart, AnimationDirection::LEFT);
  HideKeyboard();
}

void MainMenu::BeginTest() {
  ChangePage(page_name::kTestStart, AnimationDirection::LEFT);
  HideKeyboard();
}

void MainMenu::AppInfo() {
  ChangePage(page_name::kAppInfo, AnimationDirection::LEFT);
  HideKeyboard();
}

void MainMenu::Share() {
  BannersManager* banners = BannersManager::Instance();
  engine::ShareSheet::ShareText(banners ? banners->Share() : std::string());
}

void MainMenu::Rate() {
  if (!rateUrl.empty()) engine::UrlOpener::Open(rateUrl);
}

// Works even when no keyboard was seen in the last Update: the second line gets one through Open
// and switches it off at once.
void MainMenu::HideKeyboard() {
  if (keyboard) keyboard->Hide();
  engine::OnScreenKeyboard::Open("")->SetActive(false);
}

// --- profiles ---

void MainMenu::ChangeUser(int userIndex) {
  // Nothing is switched yet. CancelChangeUser can leave this value behind, because the next
  // ChangeUser overwrites it before it can be accepted.
  chosenUser = userIndex;
  if (TestQuitWarning* prompt = switchUserPrompt.get()) {
    // Shown before its texts are set: a label first shown after its key was drawn would take the
    // drawn text for its key and stop following language changes.
    prompt->gameObject().SetActive(true);
    prompt->ChangeText("^no", "^yes", "^switchAccountQ");
  }
  HideKeyboard();
}

void MainMenu::AcceptChangeUser() {
  // The profile must change before the marker is drawn, because ShowCurrentUserMarker looks up the
  // nick of whichever profile is current.
  if (App::instance) App::instance->ChangeCurrentUser(chosenUser);
  ShowCurrentUserMarker(true);
  if (TestQuitWarning* prompt = switchUserPrompt.get()) prompt->gameObject().SetActive(false);
}

void MainMenu::CancelChangeUser() {
  if (TestQuitWarning* prompt = switchUserPrompt.get()) prompt->gameObject().SetActive(false);
}

// Finds the icon by comparing its userName with the current nick. With hideOthers every icon is
// set, on or off, so two icons with the same name would both show; without it only the first match
// is switched on and nothing is hidden.
void MainMenu::ShowCurrentUserMarker(bool hideOthers) {
  if (!App::instance) return;
  const std::string nick = App::instance->GetCurrentUserProfile().nick.value_or("");
  bool shown = false;
  for (const UserIcon& user : users) {
    const bool current = user.userName == nick;
    if (hideOthers) {
      SetIconShown(user, current);
    } else if (current && !shown) {
      SetIconShown(user, true);
      shown = true;
    }
  }
}

// Stays attached while the menu is hidden, so it can also run then.
void MainMenu::CurrentUserChanged(App*, const EventArgs&) {
  CalculateProgress();
  ShowModePicture();
}

// --- mode ---

void MainMenu::ShowModePicture() {
  engine::Image* img = changeAppModeImg.get();
  if (!img || !App::instance) return;
  img->sprite = App::instance->GetMode() == Mode::MULTIPLICATION ? appModeMultiplication : appModeDivision;
}

void MainMenu::ChangeMode(int mode) {
  // Choosing the mode already in use stops here and saves nothing.
  if (!App::instance || mode == static_cast<int>(App::instance->GetMode())) return;
  if (engine::Image* img = changeAppModeImg.get()) img->sprite = mode == 1 ? appModeMultiplication : appModeDivision;
  // The title and bar aren't updated in this method; CurrentModeChangedHandler does that when App
  // reports the change.
  App::instance->SetMode(static_cast<Mode>(mode));
  App::instance->Save();
}

void MainMenu::CurrentModeChangedHandler(App*, const EventArgs&) {
  CalculateProgress();
  // The mode pop-up changes the mode without going through ChangeMode; the picture follows here too,
  // so that it never shows the other mode.
  ShowModePicture();
}

// --- progress ---

void MainMenu::CalculateProgress() {
  if (!App::instance) return;
  const bool multiplication = App::instance->GetMode() == Mode::MULTIPLICATION;
  // The titles are switched before the bar is looked up, so they are right even on a page without
  // one.
  SetActive(divisionAppTitle, !multiplication);
  SetActive(multiplicationAppTitle, multiplication);
  AnimateProgress* fill = animateProgress.get();
  if (!fill) return;
  // Must come before GetSum is read below, which then gives the new target and not that of the
  // previous fill.
  fill->Animate(progressSlider.get(), static_cast<float>(App::instance->GetProgress()), 0);
  if (engine::Text* text = percent.get()) {
    // "{0}%": the target as a whole number (a progress is whole percent already).
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f%%", fill->GetSum());
    text->SetText(buf);
  }
}

void MainMenu::SliderValueChanged(engine::Slider* slider) {
  engine::Image* detail = sliderDetail.get();
  // With a maximum of 0 the picture keeps its last fill. Otherwise 23 of 100 gives 0.23.
  if (!detail || !slider || slider->maxValue() == 0) return;
  detail->fillAmount = slider->value() / slider->maxValue();
}

// --- language ---

void MainMenu::LanguageChanged(LanguageCode newLanguage) {
  engine::Image* img = languageImage.get();
  if (!img) return;
  // The first entry for the language wins; a language without an entry keeps the flag shown
  // before.
  for (FlagDictionary& entry : flags) {
    if (entry.language == newLanguage) {
      img->sprite = entry.Flag();
      return;
    }
  }
}

// --- press feedback ---

void MainMenu::OptionDown(engine::RectTransform* clickedOption) {
  // The button sinks onto its shadow: at rest at y 100 its shadow lies 15 lower, at 85; pressed,
  // the button itself is at 85 with a shadow distance of 0, so the shadow's place doesn't move.
  if (!clickedOption) return;
  if (auto* shadow = clickedOption->GetComponent<engine::Shadow>())
    shadow->effectDistance = {shadow->effectDistance.x, 0};
  clickedOption->anchoredPosition.y -= kPressOffset;
}

void MainMenu::OptionUp(engine::RectTransform* relasedOption) {
  if (!relasedOption) return;
  if (auto* shadow = relasedOption->GetComponent<engine::Shadow>()) {
    shadow->effectDistance = {shadow->effectDistance.x, -kPressOffset};
  }
  // The position is changed relative to where it is, so each OptionUp must follow exactly one
  // OptionDown or the button drifts by 15. The shadow is set to a fixed depth and can't drift.
  relasedOption->anchoredPosition.y += kPressOffset;
}

// --- scene and back key ---

void MainMenu::RestartScene() { scene().ReloadFirstScene(); }

void MainMenu::BackBtn() {
  engine::Debug::Log("BACKBTN");
  engine::Object* moreApps = moreAppPrompt.get();
  // The remove-adverts pop-ups are known by their flag, the more-apps pop-up by whether its object
  // is visible; with either open, the key closes pop-ups and the app stays in front.
  if (popUpActive || (moreApps && moreApps->activeInHierarchy())) {
    PopUpHideOnBackBtn();
    return;
  }
  QuitAppOnPhoneBackBtn();
}

void MainMenu::PopUpHideOnBackBtn() {
  // The remove-adverts prompt's "no" runs through its own OnNo handler, as its no button would.
  TestQuitWarning* prompt = deleteAdsPromptAndroid.get();
  // The visibility check keeps the "no" from being given for a prompt that isn't on screen.
  if (prompt && prompt->gameObject().activeInHierarchy()) prompt->NoBtn();
  engine::Object* moreApps = moreAppPrompt.get();
  if (moreApps && moreApps->activeInHierarchy()) moreApps->SetActive(false);
}

void MainMenu::QuitAppOnPhoneBackBtn() {
  if (App::instance) {
    // Saved before leaving, because the system may end an app in the background without further
    // notice. The two flags are also set first, so code that runs on the way to the background
    // already sees them.
    App::instance->Save();
    App::instance->SetAddsState(true);
    App::instance->AppExit = true;
  }
  engine::Application::SendToBackground();
}
