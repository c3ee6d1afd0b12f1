/*
 * Runs the page shown before an activity: showing it reloads the working copy, the listeners wired
 * in Awake change that copy, and SaveSetting checks and stores it before moving on. Loading,
 * saving and starting are virtual calls, so a derived page changes those steps while keeping this
 * wiring.
 */
#include "ui/settings/settings_learn.h"

#include "ads/ads_manager.h"
#include "core/app.h"
#include "core/page_names.h"

void SettingsLearn::Awake() {
  ListenToRanges(this);

  // The callbacks hold a Ref instead of this and look the page up on each call, doing nothing when
  // it gives null.
  engine::Ref<SettingsLearn> self(this);
  if (additionalRangeToogle) {
    additionalRangeToogle->onValueChanged.AddListener([self](bool isOn) {
      if (SettingsLearn* page = self.get()) page->AdditionalRangeChanged(isOn);
    });
  }
  if (_settingsBtn) {
    _settingsBtn->onClick.AddListener([self] {
      SettingsLearn* page = self.get();
      if (page && page->_settingsPanel) page->_settingsPanel->SetActive(true);
    });
  }
  if (testWrittenAnswers) {
    testWrittenAnswers->onValueChanged.AddListener([self](bool isOn) {
      if (SettingsLearn* page = self.get()) page->testWirtten = isOn;
    });
  }
  if (_startBtn) {
    _startBtn->onClick.AddListener([self] {
      if (SettingsLearn* page = self.get()) page->SaveSetting(true);
    });
  }
  if (_backBtn) {
    _backBtn->onClick.AddListener([self] {
      if (SettingsLearn* page = self.get()) page->BackBtn();
    });
  }
}

void SettingsLearn::OnEnable() { LoadSettings(); }

void SettingsLearn::LoadSettings() {
  App* app = App::instance;
  if (!app) return;
  LoadRanges(*app);
  ShowRanges(*app);
}

void SettingsLearn::SaveSetting(bool start) {
  App* app = App::instance;
  if (!app) return;
  if (!RangesValid()) {
    ShowRangeError();
    return;
  }
  // The new ranges must be stored first; otherwise the checks and the save would run on the old
  // ones.
  StoreRanges(*app);
  app->CheckProgress();
  app->FilterAvailabeOperations();
  app->Save();
  if (start) {
    StartActivity();
    if (AdsManager* ads = AdsManager::Instance()) ads->LoadFullScreenAd();
  } else {
    ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT);
  }
  // Both ways out leave the panel closed for the next visit; a range error returns earlier and
  // leaves it as it was.
  if (_settingsBtn) _settingsBtn->gameObject().SetActive(true);
  if (_settingsPanel) _settingsPanel->SetActive(false);
}

void SettingsLearn::StartActivity() {
  App* app = App::instance;
  if (!app) return;
  app->CheckProgress();
  app->StartLearn();
  app->CreateRandom();
  ChangePage(page_name::kLearn, AnimationDirection::LEFT);
}

void SettingsLearn::BackBtn() {
  // A missing panel counts as closed. Closing an open one saves nothing: the edits stay in the
  // working copy until a start or a second back.
  if (!_settingsPanel || !_settingsPanel->activeInHierarchy()) {
    SaveSetting(false);
    return;
  }
  _settingsPanel->SetActive(false);
  if (_settingsBtn) _settingsBtn->gameObject().SetActive(true);
}

void SettingsLearn::AdditionalRangeChanged(bool isOn) {
  additionalRange = isOn;
  CheckAdditionalRangeSize(isOn);
}

void SettingsLearn::VisitRefs(engine::RefVisitor& v) {
  VisitRangeRefs(v);
  v(_backBtn);
  v(_settingsBtn);
  v(_startBtn);
  v(_settingsPanel);
}
