/*
 * Moves the practice ranges between the profile, a working copy and the input fields. LoadRanges
 * fills the copy and ShowRanges writes the fields, so a page calls them in that order; edits then
 * change only the copy. Before leaving, the page asks RangesValid and either shows the notice or
 * calls StoreRanges. Scene references are tested before use, since a page may lack some of the
 * fields.
 */
#include "ui/settings/range_fields.h"

#include "ui/settings/settings_inputs.h"

void RangeFields::NumbersRangeChanged(engine::InputField* input, int32_t& numberToChange, int32_t min, int32_t max) {
  if (input) settings_inputs::EndEditInt(*input, numberToChange, min, max);
}

// Listen reaches this overload or the integer one through the type of the target member; the
// limits are whole numbers in both.
void RangeFields::NumbersRangeChanged(engine::InputField* input, double& numberToChange, int32_t min, int32_t max) {
  if (input) settings_inputs::EndEditDouble(*input, numberToChange, min, max);
}

void RangeFields::CheckAdditionalRangeSize(bool isOn) {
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

// With the additional range off, the product limits in the working copy are ignored: a copy
// holding 30 to 40 is still checked as 1 to App::MAX_RANGE.
bool RangeFields::RangesValid() const {
  const int32_t from = additionalRange ? productFrom : 1;
  const int32_t to = additionalRange ? productTo : App::MAX_RANGE;
  return App::CheckIfRangeIsValid(from, to, _factorAMinValue, _factorAMaxValue, _factorBMinValue, _factorBMaxValue);
}

void RangeFields::ShowRangeError() {
  if (Warning* notice = settingsError.get()) {
    notice->gameObject().SetActive(true);
    notice->ChangeWarningText("^rangeError");
  }
}

void RangeFields::LoadRanges(App& app) {
  _factorAMinValue = app.GetFactorValue(App::FactorType::A, App::RangeValueType::Min);
  _factorAMaxValue = app.GetFactorValue(App::FactorType::A, App::RangeValueType::Max);
  _factorBMinValue = app.GetFactorValue(App::FactorType::B, App::RangeValueType::Min);
  _factorBMaxValue = app.GetFactorValue(App::FactorType::B, App::RangeValueType::Max);
  productFrom = app.GetProductFrom(false);
  productTo = app.GetProductTo(false);

  additionalRange = app.GetAdditionalRange();
  // Setting the toggle can call back into the page, which is why the flag is read from the profile
  // again before the look is applied.
  if (additionalRangeToogle) additionalRangeToogle->SetIsOn(additionalRange);
  additionalRange = app.GetAdditionalRange();  // a toggle handler may have run with the old state
  CheckAdditionalRangeSize(additionalRange);
}

void RangeFields::ShowRanges(App& app) {
  auto write = [](engine::Ref<engine::InputField>& field, int32_t value) {
    if (field) field->SetText(std::to_string(value));
  };
  write(productFromInput, app.GetProductFrom(false));
  write(productToInput, app.GetProductTo(false));
  write(factorAMinValueInputField, _factorAMinValue);
  write(factorAMaxValueInputField, _factorAMaxValue);
  write(factorBMinValueInputField, _factorBMinValue);
  write(factorBMaxValueInputField, _factorBMaxValue);
  // The written-answer toggle and share enter the working copy here, not in LoadRanges. Both
  // methods must therefore have run before StoreRanges, or it would store the initial false and 0.
  testWirtten = app.GetTestWriteAnswer();
  if (testWrittenAnswers) testWrittenAnswers->SetIsOn(testWirtten);
  percent = app.GetLearnWrittenPercent();
  write(percentToWrittenLearn, percent);
}

// Stores without checking; the caller runs RangesValid first.
void RangeFields::StoreRanges(App& app) const {
  app.SetAdditionalRange(additionalRange);
  app.SetProductRangeFrom(productFrom);
  app.SetProductRangeTo(productTo);
  app.SetFactorARange(_factorAMinValue, _factorAMaxValue);
  app.SetFactorBRange(_factorBMinValue, _factorBMaxValue);
  app.SetWrittenLearnPercent(percent);
  app.SetTestWrittenAnswers(testWirtten);
}

// For the deriving page's own VisitRefs. The two background pictures are picture pointers, not
// scene references, so they are not visited.
void RangeFields::VisitRangeRefs(engine::RefVisitor& v) {
  v(settingsError);
  v(factorAMinValueInputField);
  v(factorAMaxValueInputField);
  v(factorBMinValueInputField);
  v(factorBMaxValueInputField);
  v(productFromInput);
  v(productToInput);
  v(percentToWrittenLearn);
  v(productFromTextActive);
  v(productToTextActive);
  v(productFromTextInActive);
  v(productToTextInActive);
  v(additionalRangeToogle);
  v(testWrittenAnswers);
}
