// Warning: a one-message notice over a page. The owner sets the message's translation key and shows
// the notice; a button of the notice hides it again (scene wiring), and so does the back key on
// Android, which is then used up for the frame (as a question dialog's "no").
#pragma once
#include <string>

#include "engine/scene/back_key_handler.h"
#include "engine/scene/component.h"
#include "localisation/i18n_text.h"

class Warning : public engine::ComponentT<Warning>, public engine::BackKeyHandler {
 public:
  engine::Ref<I18NText> textTranslation;

  // Shows the translation of the key `warning` in the current language.
  void ChangeWarningText(const std::string& warning);
  bool OnBackKey() override;
  void VisitRefs(engine::RefVisitor& v) override { v(textTranslation); }
};
