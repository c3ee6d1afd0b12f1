/*
 * Works on its own copy of the mode: OnEnable reloads it, so a choice left without Return is
 * dropped at the next show. Without an App it starts at division.
 */
#include "ui/practice/change_mode_pop_up.h"

#include "core/app.h"
#include "ui/framework/choice_buttons.h"

void ChangeModepopUp::OnEnable() {
  const bool multiplication = App::instance && App::instance->GetCurrentUserProfile().mode != 0;
  mode = multiplication ? Mode::MULTIPLICATION : Mode::DIVISION;
  choice_buttons::MarkChosen(modes, mode);
}

void ChangeModepopUp::ChangeMode(Mode modeId) { choice_buttons::Choose(modes, mode, modeId); }

void ChangeModepopUp::Return() {
  if (App::instance) App::instance->SetMode(mode);
  gameObject().SetActive(false);
}
