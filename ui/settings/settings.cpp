#include "ui/settings/settings.h"

#include <string>

#include "ads/ads_manager.h"
#include "core/app.h"
#include "engine/platform/application.h"
#include "engine/ui/animator.h"
#include "ui/settings/settings_inputs.h"

template <class T>
void Settings::Listen(engine::Ref<engine::InputField>& input, T Settings::*target, int32_t min, int32_t max) {
  if (!input) return;
  // Weak handles: the listener may outlive neither the page nor the field.
  engine::Ref<Settings> self(this);
  engine::Ref<engine::InputField> field = input;
  input->onEndEdit.AddListener([self, field, target, min, max](const std::string&) {
    Settings* page = self.get();
    engine::InputField* f = field.get();
    if (page && f) page->NumbersRangeChanged(f, page->*target, min, max);
  });
}

void Settings::Awake() {
  Listen(factorAMinValueInputField, &Settings::_factorAMinValue, MinNumbersRangeFrom, MaxNumbersRangeFrom);
  Listen(factorAMaxValueInputField, &Settings::_factorAMaxValue, MinNumbersRangeTo, MaxNumbersRangeTo);
  Listen(factorBMinValueInputField, &Settings::_factorBMinValue, MinNumbersRangeFrom, MaxNumbersRangeFrom);
  Listen(factorBMaxValueInputField, &Settings::_factorBMaxValue, MinNumbersRangeTo, MaxNumbersRangeTo);
  Listen(productFromInput, &Settings::productFrom, MinProductRangeFrom, MaxProductRangeFrom);
  Listen(productToInput, &Settings::productTo, MinProductRangeTo, MaxProductRangeTo);
  Listen(percentToWrittenLearn, &Settings::percent, 0, 100);
  Listen(timeForAnswerInput, &Settings::timeForAnswer, 1, 999);
}

void Settings::OnEnable() {
  App* app = App::instance;
  if (!app) return;
  mode = app->GetMode();
  _factorAMinValue = app->GetFactorValue(App::FactorType::A, App::RangeValueType::Min);
  _factorAMaxValue = app->GetFactorValue(App::FactorType::A, App::RangeValueType::Max);
  _factorBMinValue = app->GetFactorValue(App::FactorType::B, App::RangeValueType::Min);
  _factorBMaxValue = app->GetFactorValue(App::FactorType::B, App::RangeValueType::Max);
  showCubes = app->GetShowCubes();
  timeForAnswer = app->GetTimeForAnswer();
  productFrom = app->GetProductFrom(false);
  productTo = app->GetProductTo(false);

  additionalRange = app->GetAdditionalRange();
  if (additionalRangeToogle) additionalRangeToogle->SetIsOn(additionalRange);
  additionalRange = app->GetAdditionalRange();  // a toggle handler may have run with the old state
  CheckAdditionalRangeSize(additionalRange);

  LoadSettings();
  Trigger(mode, "Clicked");
  if (versionText) versionText->text = "v " + engine::Application::version();
}

void Settings::LoadSettings() {
  App* app = App::instance;
  auto write = [](engine::Ref<engine::InputField>& field, const std::string& text) {
    if (field) field->SetText(text);
  };
  write(productFromInput, std::to_string(app->GetProductFrom(false)));
  write(productToInput, std::to_string(app->GetProductTo(false)));
  write(factorAMinValueInputField, std::to_string(_factorAMinValue));
  write(factorAMaxValueInputField, std::to_string(_factorAMaxValue));
  write(factorBMinValueInputField, std::to_string(_factorBMinValue));
  write(factorBMaxValueInputField, std::to_string(_factorBMaxValue));
  write(timeForAnswerInput, settings_inputs::FormatDouble(timeForAnswer));
  if (showCubesToggle) showCubesToggle->SetIsOn(showCubes);
  testWirtten = app->GetTestWriteAnswer();
  if (testWrittenAnswers) testWrittenAnswers->SetIsOn(testWirtten);
  percent = app->GetLearnWrittenPercent();
  write(percentToWrittenLearn, std::to_string(percent));
}

void Settings::BackBtn() { SaveSettingsOnBack(); }

void Settings::SaveSettingsOnBack() {
  App* app = App::instance;
  if (!app) return;
  const int32_t from = additionalRange ? productFrom : 1;
  const int32_t to = additionalRange ? productTo : App::MAX_RANGE;
  if (!App::CheckIfRangeIsValid(from, to, _factorAMinValue, _factorAMaxValue, _factorBMinValue, _factorBMaxValue)) {
    if (Warning* notice = settingsError.get()) {
      notice->gameObject().SetActive(true);
      notice->ChangeWarningText("^rangeError");
    }
    return;
  }
  app->SetMode(mode);
  app->SetAdditionalRange(additionalRange);
  app->SetProductRangeFrom(productFrom);
  app->SetProductRangeTo(productTo);
  app->SetTime(timeForAnswer);
  app->SetFactorARange(_factorAMinValue, _factorAMaxValue);
  app->SetFactorBRange(_factorBMinValue, _factorBMaxValue);
  app->SetWrittenLearnPercent(percent);
  app->SetTestWrittenAnswers(testWirtten);
  app->SetShowCubes(showCubes);
  app->CheckProgress();
  app->FilterAvailabeOperations();
  app->Save();
  if (AdsManager* ads = AdsManager::Instance()) ads->Show();
  ChangePage("START", AnimationDirection::LEFT);
}

void Settings::ChangeMode(Mode modeId) {
  if (modeId == mode) return;
  Trigger(mode, "Idle");
  mode = modeId;
  Trigger(modeId, "Clicked");
}

void Settings::AdditionalRangeChanged() {
  if (additionalRangeToogle) additionalRange = additionalRangeToogle->isOn();
  CheckAdditionalRangeSize(additionalRange);
}

void Settings::CheckAdditionalRangeSize(bool isOn) {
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

void Settings::TestWrittenAnswer(engine::Toggle* test) {
  if (test) testWirtten = test->isOn();
}

void Settings::ChangeShowCubes(engine::Toggle* toggle) {
  if (toggle) showCubes = toggle->isOn();
}

void Settings::ResetProgress() {
  TestQuitWarning* question = quitWarning.get();
  if (!question) return;
  question->ChangeText("^reset", "^keep", "^resetProgressQuestion");
  question->gameObject().SetActive(true);
  // Asked again while open (a second tap), the question keeps one pair of handlers.
  question->OnNo.Remove(this, &Settings::OnNo);
  question->OnYes.Remove(this, &Settings::OnYes);
  question->OnNo.Add(this, &Settings::OnNo);
  question->OnYes.Add(this, &Settings::OnYes);
}

void Settings::OnYes() {
  if (App* app = App::instance) app->ResetUserProgress();
  OnNo();
}

void Settings::OnNo() {
  TestQuitWarning* question = quitWarning.get();
  if (!question) return;
  question->OnNo.Remove(this, &Settings::OnNo);
  question->OnYes.Remove(this, &Settings::OnYes);
  question->gameObject().SetActive(false);
}

void Settings::NumbersRangeChanged(engine::InputField* input, int32_t& numberToChange, int32_t min, int32_t max) {
  if (input) settings_inputs::EndEditInt(*input, numberToChange, min, max);
}

void Settings::NumbersRangeChanged(engine::InputField* input, double& numberToChange, int32_t min, int32_t max) {
  if (input) settings_inputs::EndEditDouble(*input, numberToChange, min, max);
}

void Settings::CheckProduct(engine::InputField* input, int32_t& target) {
  if (!input) return;
  if (input->text().empty()) {
    input->SetText(std::to_string(target));
    return;
  }
  int32_t value = 0;
  if (!settings_inputs::ParseInt32(input->text(), value)) value = 0;
  target = value;
  if (value > MaxProductRangeFrom) {
    input->SetText(std::to_string(MaxProductRangeFrom));
    target = MaxProductRangeFrom;
  }
}

void Settings::CheckProductFrom(engine::InputField* input) { CheckProduct(input, productFrom); }
void Settings::CheckProductTo(engine::InputField* input) { CheckProduct(input, productTo); }

void Settings::ChangeTimeForAnswer(engine::InputField* time) {
  if (!time) return;
  double value = 0;
  if (!settings_inputs::ParseDouble(time->text(), value)) value = 15;
  if (value > 0) timeForAnswer = value;
  time->SetText(settings_inputs::FormatDouble(timeForAnswer));
}

void Settings::Trigger(Mode button, const char* trigger) {
  const auto index = static_cast<size_t>(button);
  if (index >= modes.size()) return;
  engine::Object* o = modes[index].get();
  if (engine::Animator* animator = o ? o->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger(trigger);
}

void Settings::VisitRefs(engine::RefVisitor& v) {
  v(settingsError);
  v(quitWarning);
  v(modes);
  v(factorAMinValueInputField);
  v(factorAMaxValueInputField);
  v(factorBMinValueInputField);
  v(factorBMaxValueInputField);
  v(productFromInput);
  v(productToInput);
  v(timeForAnswerInput);
  v(percentToWrittenLearn);
  v(productFromTextActive);
  v(productToTextActive);
  v(productFromTextInActive);
  v(productToTextInActive);
  v(testWrittenAnswers);
  v(additionalRangeToogle);
  v(showCubesToggle);
  v(versionText);
}
