/*
 * Sets the notice's translation key and closes the notice on the back key; off Android the key is
 * reported as not handled.
 */
#include "ui/framework/warning.h"

#include "engine/platform/application.h"
#include "engine/scene/object.h"

void Warning::ChangeWarningText(const std::string& warning) {
  I18NText* text = textTranslation.get();
  if (!text) return;
  text->UpdateText(warning);
  text->updateTranslation(false);
}

bool Warning::OnBackKey() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return false;
  gameObject().SetActive(false);
  return true;
}
