// SettingsLearn: the page "NAUKA START" shown before a lesson: a start button and a collapsible panel
// in which the factor ranges, the optional product range, the share of written answers and (when the
// scene has the toggle) written test answers can be changed. Starting saves the settings and begins
// the lesson; the back key closes the panel when it is open, otherwise saves and returns to the main
// menu. It is the base of TestStart, which extends the wiring, SaveSetting and LoadSettings and
// replaces StartActivity.
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "ui/framework/page.h"
#include "ui/settings/range_fields.h"

class SettingsLearn : public engine::ComponentT<SettingsLearn, Page>, public RangeFields {
 public:
  // Scene references besides the range fields.
  engine::Ref<engine::Button> _backBtn;
  engine::Ref<engine::Button> _settingsBtn;
  engine::Ref<engine::Button> _startBtn;
  engine::Ref<engine::Object> _settingsPanel;

  // Closes the open panel; with the panel closed, saves and returns to the main menu.
  void BackBtn() override;
  // Stores the working copy when the ranges can give a question, then starts the activity (`start`)
  // or returns to the main menu; otherwise shows the range notice and nothing changes.
  virtual void SaveSetting(bool start);
  virtual void StartActivity();
  // Reloads the working copy from the profile (each time the page is shown).
  virtual void LoadSettings();

  void AdditionalRangeChanged(bool isOn);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  // The creation step: wires the fields, the toggles and the buttons.
  void Awake() override;
  void OnEnable() override;
};
