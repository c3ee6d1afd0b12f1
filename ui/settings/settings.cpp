/*
 * Edits a working copy of the settings: OnEnable fills it from the profile and shows it, the
 * handlers change it, and leaving the page writes it back. The range part comes from RangeFields,
 * whose check can keep the page open. Resetting progress does not go through the copy: after a
 * confirming question it acts on the app at once.
 */
#include "ui/settings/settings.h"

#include <string>

#include "ads/ads_manager.h"
#include "core/app.h"
#include "core/page_names.h"
#include "engine/platform/application.h"
#include "ui/framework/choice_buttons.h"
#include "ui/settings/settings_inputs.h"

// Listeners are added here and not in OnEnable, which runs on each showing and would add them
// again.
void Settings::Awake() {
  ListenToRanges(this);
  Listen(this, timeForAnswerInput, &Settings::timeForAnswer, 1, 999);
}

void Settings::OnEnable() {
  App* app = App::instance;
  if (!app) return;
  mode = app->GetMode();
  showCubes = app->GetShowCubes();
  timeForAnswer = app->GetTimeForAnswer();
  LoadRanges(*app);

  LoadSettings();
  choice_buttons::MarkChosen(modes, mode);
  if (versionText) versionText->text = "v " + engine::Application::version();
}

// Needs App::instance to exist and the working copy to be loaded; OnEnable sees to both before
// calling.
void Settings::LoadSettings() {
  ShowRanges(*App::instance);
  if (timeForAnswerInput) timeForAnswerInput->SetText(settings_inputs::FormatDouble(timeForAnswer));
  if (showCubesToggle) showCubesToggle->SetIsOn(showCubes);
}

void Settings::BackBtn() { SaveSettingsOnBack(); }

void Settings::SaveSettingsOnBack() {
  App* app = App::instance;
  if (!app) return;
  // Checked before the first setter, so refused ranges leave the profile untouched and the page
  // open with the notice.
  if (!RangesValid()) {
    ShowRangeError();
    return;
  }
  app->SetMode(mode);
  StoreRanges(*app);
  app->SetTime(timeForAnswer);
  app->SetShowCubes(showCubes);
  app->CheckProgress();
  app->FilterAvailabeOperations();
  // StoreRanges leaves saving to its caller, so this must follow all the setters.
  app->Save();
  if (AdsManager* ads = AdsManager::Instance()) ads->Show();
  ChangePage(page_name::kMainMenu, AnimationDirection::LEFT);
}

void Settings::ChangeMode(Mode modeId) { choice_buttons::Choose(modes, mode, modeId); }

void Settings::AdditionalRangeChanged() {
  // Without a toggle the flag keeps its loaded value and only the look is refreshed.
  if (additionalRangeToogle) additionalRange = additionalRangeToogle->isOn();
  CheckAdditionalRangeSize(additionalRange);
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
  question->Forget(this, &Settings::OnYes, &Settings::OnNo);
  question->Listen(this, &Settings::OnYes, &Settings::OnNo);
}

void Settings::OnYes() {
  if (App* app = App::instance) app->ResetUserProgress();
  // Yes ends like No: the handlers are removed and the question is hidden.
  OnNo();
}

void Settings::OnNo() {
  TestQuitWarning* question = quitWarning.get();
  if (!question) return;
  question->Forget(this, &Settings::OnYes, &Settings::OnNo);
  question->gameObject().SetActive(false);
}

// An empty field gets the old value back, an unreadable one counts as 0, and one above the maximum
// is pulled down to it in both the field and the target.
void Settings::CheckProduct(engine::InputField* input, int32_t& target) {
  if (!input) return;
  if (input->text().empty()) {
    input->SetText(std::to_string(target));
    return;
  }
  int32_t value = 0;
  if (!settings_inputs::ParseInt32(input->text(), value)) value = 0;
  target = value;
  // One limit serves both product fields, as MaxProductRangeTo is the same App::MAX_RANGE.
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
  // Unreadable text becomes 15, while zero or less keeps the previous time: entering -3 over 20
  // writes 20 back into the field.
  if (value > 0) timeForAnswer = value;
  time->SetText(settings_inputs::FormatDouble(timeForAnswer));
}

void Settings::VisitRefs(engine::RefVisitor& v) {
  VisitRangeRefs(v);
  v(quitWarning);
  v(modes);
  v(timeForAnswerInput);
  v(showCubesToggle);
  v(versionText);
}
