// Settings: the page "SETTINGS", where the current profile's practice settings are edited (mode,
// factor ranges, optional product range, time per test answer, share of written lesson answers,
// written test answers, cubes) and its progress can be reset. The page works on its own copy of the
// values, loaded each time it is shown; they reach the profile only when the page is left with
// consistent ranges (SaveSettingsOnBack), otherwise the range notice is shown and the page stays.
#pragma once
#include <cstdint>
#include <vector>

#include "core/mode.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/framework/page.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/settings/range_fields.h"

class Settings : public engine::ComponentT<Settings, Page>, public RangeFields {
 public:
  // Scene references besides the range fields.
  engine::Ref<TestQuitWarning> quitWarning;
  std::vector<engine::Ref<engine::Object>> modes;  // by Mode; animators with "Clicked" and "Idle"
  engine::Ref<engine::InputField> timeForAnswerInput;
  engine::Ref<engine::Toggle> showCubesToggle;
  engine::Ref<engine::Text> versionText;

  // The working copy besides the ranges.
  Mode mode = Mode::MULTIPLICATION;
  double timeForAnswer = 0;
  bool showCubes = false;

  void BackBtn() override;
  // Stores the working copy when the ranges can give a question, shows the banner again and returns
  // to the main menu; otherwise shows the range notice and stays.
  void SaveSettingsOnBack();
  void ChangeMode(Mode modeId);
  void AdditionalRangeChanged();
  void TestWrittenAnswer(engine::Toggle* test);
  void ChangeShowCubes(engine::Toggle* toggle);
  // Asks whether to reset the progress; a yes resets the profile in memory (saved on leaving).
  void ResetProgress();
  void OnYes();
  void OnNo();
  // Checks for the product fields' change notifications: an empty field gets the value back, more
  // than MaxProductRangeFrom becomes that; there is no lower clamp here.
  void CheckProductFrom(engine::InputField* input);
  void CheckProductTo(engine::InputField* input);
  // Check for a plain field holding the time: no number gives 15, 0 or less keeps the time.
  void ChangeTimeForAnswer(engine::InputField* time);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void LoadSettings();
  void CheckProduct(engine::InputField* input, int32_t& target);
};
