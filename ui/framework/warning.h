// Warning: a one-message notice over a page. The owner sets the message's translation key and shows
// the notice; a button of the notice hides it again (scene wiring).
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "localisation/i18n_text.h"

class Warning : public engine::ComponentT<Warning> {
 public:
  engine::Ref<I18NText> textTranslation;

  // Shows the translation of the key `warning` in the current language.
  void ChangeWarningText(const std::string& warning);
  void VisitRefs(engine::RefVisitor& v) override { v(textTranslation); }
};
