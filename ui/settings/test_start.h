// TestStart: the page "TEST START" before a test. It is the lesson settings page with the time per
// answer added (1 to 999 seconds, decimal); starting saves the settings with that time and begins a
// test instead of a lesson.
#pragma once
#include "engine/ui/input_field.h"
#include "ui/settings/settings_learn.h"

class TestStart : public engine::ComponentT<TestStart, SettingsLearn> {
 public:
  engine::Ref<engine::InputField> timeForAnswerInput;
  double timeForAnswer = 0;

  void LoadSettings() override;
  // With consistent ranges the time per answer is stored first ("Range Error" is logged otherwise);
  // then the lesson settings page's save, which starts the test when `start`.
  void SaveSetting(bool start) override;
  void StartActivity() override;
  // Back to the main menu without saving.
  void ReturnBtn();

  void VisitRefs(engine::RefVisitor& v) override {
    SettingsLearn::VisitRefs(v);
    v(timeForAnswerInput);
  }

 protected:
  void Awake() override;
};
