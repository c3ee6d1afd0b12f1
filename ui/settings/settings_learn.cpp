#include "ui/settings/settings_learn.h"

#include "ads/ads_manager.h"
#include "core/app.h"
#include "ui/settings/settings_inputs.h"

void SettingsLearn::Awake() {
  Listen(factorAMinValueInputField, &SettingsLearn::_factorAMinValue, MinNumbersRangeFrom, MaxNumbersRangeFrom);
  Listen(factorAMaxValueInputField, &SettingsLearn::_factorAMaxValue, MinNumbersRangeTo, MaxNumbersRangeTo);
  Listen(factorBMinValueInputField, &SettingsLearn::_factorBMinValue, MinNumbersRangeFrom, MaxNumbersRangeFrom);
  Listen(factorBMaxValueInputField, &SettingsLearn::_factorBMaxValue, MinNumbersRangeTo, MaxNumbersRangeTo);
  Listen(productFromInput, &SettingsLearn::productFrom, MinProductRangeFrom, MaxProductRangeFrom);
  Listen(productToInput, &SettingsLearn::productTo, MinProductRangeTo, MaxProductRangeTo);
  Listen(percentToWrittenLearn, &SettingsLearn::percent, 0, 100);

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
  _factorAMinValue = app->GetFactorValue(App::FactorType::A, App::RangeValueType::Min);
  _factorAMaxValue = app->GetFactorValue(App::FactorType::A, App::RangeValueType::Max);
  _factorBMinValue = app->GetFactorValue(App::FactorType::B, App::RangeValueType::Min);
  _factorBMaxValue = app->GetFactorValue(App::FactorType::B, App::RangeValueType::Max);
  productFrom = app->GetProductFrom(false);
  productTo = app->GetProductTo(false);

  additionalRange = app->GetAdditionalRange();
  if (additionalRangeToogle) additionalRangeToogle->SetIsOn(additionalRange);
  additionalRange = app->GetAdditionalRange();
  CheckAdditionalRangeSize(additionalRange);

  auto write = [](engine::Ref<engine::InputField>& field, int32_t value) {
    if (field) field->SetText(std::to_string(value));
  };
  write(productFromInput, app->GetProductFrom(false));
  write(productToInput, app->GetProductTo(false));
  write(factorAMinValueInputField, _factorAMinValue);
  write(factorAMaxValueInputField, _factorAMaxValue);
  write(factorBMinValueInputField, _factorBMinValue);
  write(factorBMaxValueInputField, _factorBMaxValue);

  if (testWrittenAnswers) testWrittenAnswers->SetIsOn(app->GetTestWriteAnswer());
  write(percentToWrittenLearn, app->GetLearnWrittenPercent());
  percent = app->GetLearnWrittenPercent();
  testWirtten = app->GetTestWriteAnswer();
}

bool SettingsLearn::RangesValid() const {
  const int32_t from = additionalRange ? productFrom : 1;
  const int32_t to = additionalRange ? productTo : App::MAX_RANGE;
  return App::CheckIfRangeIsValid(from, to, _factorAMinValue, _factorAMaxValue, _factorBMinValue, _factorBMaxValue);
}

void SettingsLearn::SaveSetting(bool start) {
  App* app = App::instance;
  if (!app) return;
  if (!RangesValid()) {
    if (Warning* notice = settingsError.get()) {
      notice->gameObject().SetActive(true);
      notice->ChangeWarningText("^rangeError");
    }
    return;
  }
  app->SetAdditionalRange(additionalRange);
  app->SetProductRangeFrom(productFrom);
  app->SetProductRangeTo(productTo);
  app->SetFactorARange(_factorAMinValue, _factorAMaxValue);
  app->SetFactorBRange(_factorBMinValue, _factorBMaxValue);
  app->CheckProgress();
  app->FilterAvailabeOperations();
  app->SetWrittenLearnPercent(percent);
  app->SetTestWrittenAnswers(testWirtten);
  app->Save();
  if (start) {
    StartActivity();
    if (AdsManager* ads = AdsManager::Instance()) ads->LoadFullScreenAd();
  } else {
    ChangePage("START", AnimationDirection::RIGHT);
  }
  if (_settingsBtn) _settingsBtn->gameObject().SetActive(true);
  if (_settingsPanel) _settingsPanel->SetActive(false);
}

void SettingsLearn::StartActivity() {
  App* app = App::instance;
  if (!app) return;
  app->CheckProgress();
  app->StartLearn();
  app->CreateRandom();
  ChangePage("NAUKA", AnimationDirection::LEFT);
}

void SettingsLearn::BackBtn() {
  if (!_settingsPanel || !_settingsPanel->activeInHierarchy()) {
    SaveSetting(false);
    return;
  }
  _settingsPanel->SetActive(false);
  if (_settingsBtn) _settingsBtn->gameObject().SetActive(true);
}

void SettingsLearn::NumbersRangeChanged(engine::InputField* input, int32_t& numberToChange, int32_t min,
                                        int32_t max) {
  if (input) settings_inputs::EndEditInt(*input, numberToChange, min, max);
}

void SettingsLearn::NumbersRangeChanged(engine::InputField* input, double& numberToChange, int32_t min,
                                        int32_t max) {
  if (input) settings_inputs::EndEditDouble(*input, numberToChange, min, max);
}

void SettingsLearn::AdditionalRangeChanged(bool isOn) {
  additionalRange = isOn;
  CheckAdditionalRangeSize(isOn);
}

void SettingsLearn::CheckAdditionalRangeSize(bool isOn) {
  settings_inputs::ProductRangeLook look;
  look.from = productFromInput.get();
  look.to = productToInput.get();
  look.activeBackground = activeInputField;
  look.inactiveBackground = inActiveInputField;
  look.fromTextActive = productFromTextActive.get();
  look.toTextActive = productToTextActive.get();
  look.fromTextInactive = productFromTextInActive.get();
  look.toTextInactive = productToTextInActive.get();
  look.Apply(isOn);
}

void SettingsLearn::VisitRefs(engine::RefVisitor& v) {
  v(_backBtn);
  v(_settingsBtn);
  v(_startBtn);
  v(_settingsPanel);
  v(settingsError);
  v(productFromInput);
  v(productToInput);
  v(additionalRangeToogle);
  v(productFromTextActive);
  v(productToTextActive);
  v(productFromTextInActive);
  v(productToTextInActive);
  v(testWrittenAnswers);
  v(percentToWrittenLearn);
  v(factorAMinValueInputField);
  v(factorAMaxValueInputField);
  v(factorBMinValueInputField);
  v(factorBMaxValueInputField);
}
