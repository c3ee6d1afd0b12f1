/*
 * Passes translation keys to the dialog's labels and button presses to the answer events; the back
 * key takes the same route as the negative button.
 */
#include "ui/framework/test_quit_warning.h"

#include "engine/platform/application.h"

namespace {
// A null label is skipped, so a dialog may leave its text references unset.
void SetKey(I18NText* text, const std::string& key) {
  if (!text) return;
  text->UpdateText(key);
  text->updateTranslation(false);
}
}  // namespace

void TestQuitWarning::ChangeText(const std::string& negative, const std::string& positive, const std::string& question) {
  if (negativeText) SetKey(negativeText.get(), negative);
  SetKey(positiveText.get(), positive);
  SetKey(questionsText.get(), question);
}

void TestQuitWarning::YesBtn() {
  if (!OnYes.Empty()) OnYes.Invoke();
}

void TestQuitWarning::NoBtn() {
  if (!OnNo.Empty()) OnNo.Invoke();
}

bool TestQuitWarning::OnBackKey() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android || OnNo.Empty()) return false;
  NoBtn();
  return !passesBackKeyOn;
}
