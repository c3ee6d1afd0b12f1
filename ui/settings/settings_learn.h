// SettingsLearn: the page "NAUKA START" shown before a lesson: a start button and a collapsible panel
// in which the factor ranges, the optional product range, the share of written answers and (when the
// scene has the toggle) written test answers can be changed. Starting saves the settings and begins
// the lesson; the back key closes the panel when it is open, otherwise saves and returns to the main
// menu. It is the base of TestStart, which extends the wiring, SaveSetting and LoadSettings and
// replaces StartActivity.
#pragma once
#include <cstdint>
#include <string>

#include "engine/render/picture_tools.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/framework/page.h"
#include "ui/framework/warning.h"

class SettingsLearn : public engine::ComponentT<SettingsLearn, Page> {
 public:
  static constexpr int32_t MinNumbersRangeFrom = 0;
  static constexpr int32_t MaxNumbersRangeFrom = 300;
  static constexpr int32_t MinNumbersRangeTo = 0;
  static constexpr int32_t MaxNumbersRangeTo = 300;
  static constexpr int32_t MinProductRangeFrom = 0;
  static constexpr int32_t MaxProductRangeFrom = 90000;
  static constexpr int32_t MinProductRangeTo = 0;
  static constexpr int32_t MaxProductRangeTo = 90000;

  // Scene references.
  engine::Ref<engine::Button> _backBtn;
  engine::Ref<engine::Button> _settingsBtn;
  engine::Ref<engine::Button> _startBtn;
  engine::Ref<engine::Object> _settingsPanel;
  engine::Ref<Warning> settingsError;
  engine::Ref<engine::InputField> productFromInput;
  engine::Ref<engine::InputField> productToInput;
  engine::PicturePtr activeInputField;
  engine::PicturePtr inActiveInputField;
  engine::Ref<engine::Toggle> additionalRangeToogle;
  engine::Ref<engine::Object> productFromTextActive;
  engine::Ref<engine::Object> productToTextActive;
  engine::Ref<engine::Text> productFromTextInActive;
  engine::Ref<engine::Text> productToTextInActive;
  engine::Ref<engine::Toggle> testWrittenAnswers;        // optional
  engine::Ref<engine::InputField> percentToWrittenLearn;  // optional
  engine::Ref<engine::InputField> factorAMinValueInputField;
  engine::Ref<engine::InputField> factorAMaxValueInputField;
  engine::Ref<engine::InputField> factorBMinValueInputField;
  engine::Ref<engine::InputField> factorBMaxValueInputField;

  // The working copy.
  int32_t productFrom = 0;
  int32_t productTo = 0;
  int32_t _factorAMinValue = 0;
  int32_t _factorAMaxValue = 0;
  int32_t _factorBMinValue = 0;
  int32_t _factorBMaxValue = 0;
  bool additionalRange = false;
  bool testWirtten = false;
  int32_t percent = 0;

  // Closes the open panel; with the panel closed, saves and returns to the main menu.
  void BackBtn() override;
  // Stores the working copy when the ranges can give a question, then starts the activity (`start`)
  // or returns to the main menu; otherwise shows the range notice and nothing changes.
  virtual void SaveSetting(bool start);
  virtual void StartActivity();
  // Reloads the working copy from the profile (each time the page is shown).
  virtual void LoadSettings();

  void NumbersRangeChanged(engine::InputField* input, int32_t& numberToChange, int32_t min, int32_t max);
  void NumbersRangeChanged(engine::InputField* input, double& numberToChange, int32_t min, int32_t max);
  void AdditionalRangeChanged(bool isOn);
  void CheckAdditionalRangeSize(bool isOn);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  // The creation step: wires the fields, the toggles and the buttons.
  void Awake() override;
  void OnEnable() override;

  // The end-of-edit clamp of `input` into the field `target` of this page (or of a derived page).
  template <class P, class T>
  void Listen(engine::Ref<engine::InputField>& input, T P::*target, int32_t min, int32_t max);
  // Would the working copy's ranges give at least one question?
  bool RangesValid() const;
};

template <class P, class T>
void SettingsLearn::Listen(engine::Ref<engine::InputField>& input, T P::*target, int32_t min, int32_t max) {
  if (!input) return;
  // Weak handles: neither the page nor the field is kept alive by the listener.
  engine::Ref<P> self(static_cast<P*>(this));
  engine::Ref<engine::InputField> field = input;
  input->onEndEdit.AddListener([self, field, target, min, max](const std::string&) {
    P* page = self.get();
    engine::InputField* f = field.get();
    if (page && f) page->NumbersRangeChanged(f, page->*target, min, max);
  });
}
