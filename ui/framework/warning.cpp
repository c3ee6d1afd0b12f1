#include "ui/framework/warning.h"

void Warning::ChangeWarningText(const std::string& warning) {
  I18NText* text = textTranslation.get();
  if (!text) return;
  text->UpdateText(warning);
  text->updateTranslation(false);
}
