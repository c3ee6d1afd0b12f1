// Settings: the page "SETTINGS", where the current profile's practice settings are edited (mode,
// factor ranges, optional product range, time per test answer, share of written lesson answers,
// written test answers, cubes) and its progress can be reset. The page works on its own copy of the
// values, loaded each time it is shown; they reach the profile only when the page is left with
// consistent ranges (SaveSettingsOnBack), otherwise the range notice is shown and the page stays.
#pragma once
#include <cstdint>
#include <vector>

#include "core/mode.h"
#include "engine/render/picture_tools.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/framework/page.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/framework/warning.h"

class Settings : public engine::ComponentT<Settings, Page> {
 public:
  // Limits of the ranges (the controller's MAX_FACTOR_NUMBERS and MAX_RANGE).
  static constexpr int32_t MinNumbersRangeFrom = 0;
  static constexpr int32_t MaxNumbersRangeFrom = 300;
  static constexpr int32_t MinNumbersRangeTo = 0;
  static constexpr int32_t MaxNumbersRangeTo = 300;
  static constexpr int32_t MinProductRangeFrom = 0;
  static constexpr int32_t MaxProductRangeFrom = 90000;
  static constexpr int32_t MinProductRangeTo = 0;
  static constexpr int32_t MaxProductRangeTo = 90000;

  // Scene references.
  engine::Ref<Warning> settingsError;
  engine::Ref<TestQuitWarning> quitWarning;
  std::vector<engine::Ref<engine::Object>> modes;  // by Mode; animators with "Clicked" and "Idle"
  engine::PicturePtr activeInputField;
  engine::PicturePtr inActiveInputField;
  engine::Ref<engine::InputField> factorAMinValueInputField;
  engine::Ref<engine::InputField> factorAMaxValueInputField;
  engine::Ref<engine::InputField> factorBMinValueInputField;
  engine::Ref<engine::InputField> factorBMaxValueInputField;
  engine::Ref<engine::InputField> productFromInput;
  engine::Ref<engine::InputField> productToInput;
  engine::Ref<engine::InputField> timeForAnswerInput;
  engine::Ref<engine::InputField> percentToWrittenLearn;
  engine::Ref<engine::Object> productFromTextActive;
  engine::Ref<engine::Object> productToTextActive;
  engine::Ref<engine::Text> productFromTextInActive;
  engine::Ref<engine::Text> productToTextInActive;
  engine::Ref<engine::Toggle> testWrittenAnswers;
  engine::Ref<engine::Toggle> additionalRangeToogle;
  engine::Ref<engine::Toggle> showCubesToggle;
  engine::Ref<engine::Text> versionText;

  // The working copy.
  Mode mode = Mode::MULTIPLICATION;
  double timeForAnswer = 0;
  int32_t productFrom = 0;
  int32_t productTo = 0;
  int32_t percent = 0;
  bool testWirtten = false;
  bool additionalRange = false;
  bool showCubes = false;

  void BackBtn() override;
  // Stores the working copy when the ranges can give a question, shows the banner again and returns
  // to the main menu; otherwise shows the range notice and stays.
  void SaveSettingsOnBack();
  void ChangeMode(Mode modeId);
  void AdditionalRangeChanged();
  void CheckAdditionalRangeSize(bool isOn);
  void TestWrittenAnswer(engine::Toggle* test);
  void ChangeShowCubes(engine::Toggle* toggle);
  // Asks whether to reset the progress; a yes resets the profile in memory (saved on leaving).
  void ResetProgress();
  void OnYes();
  void OnNo();
  // End-of-edit clamp of a number field into the working copy.
  void NumbersRangeChanged(engine::InputField* input, int32_t& numberToChange, int32_t min, int32_t max);
  void NumbersRangeChanged(engine::InputField* input, double& numberToChange, int32_t min, int32_t max);
  // Checks for the product fields' change notifications: an empty field gets the value back, more
  // than 90000 becomes 90000; there is no lower clamp here.
  void CheckProductFrom(engine::InputField* input);
  void CheckProductTo(engine::InputField* input);
  // Check for a plain field holding the time: no number gives 15, 0 or less keeps the time.
  void ChangeTimeForAnswer(engine::InputField* time);

  int32_t factorAMinValue() const { return _factorAMinValue; }
  int32_t factorAMaxValue() const { return _factorAMaxValue; }
  int32_t factorBMinValue() const { return _factorBMinValue; }
  int32_t factorBMaxValue() const { return _factorBMaxValue; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void LoadSettings();
  template <class T>
  void Listen(engine::Ref<engine::InputField>& input, T Settings::*target, int32_t min, int32_t max);
  void CheckProduct(engine::InputField* input, int32_t& target);
  void Trigger(Mode button, const char* trigger);

  int32_t _factorAMinValue = 0;
  int32_t _factorAMaxValue = 0;
  int32_t _factorBMinValue = 0;
  int32_t _factorBMaxValue = 0;
};
