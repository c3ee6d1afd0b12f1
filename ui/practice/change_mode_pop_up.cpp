#include "ui/practice/change_mode_pop_up.h"

#include "core/app.h"
#include "engine/ui/animator.h"

void ChangeModepopUp::OnEnable() {
  const bool multiplication = App::instance && App::instance->GetCurrentUserProfile().mode != 0;
  mode = multiplication ? Mode::MULTIPLICATION : Mode::DIVISION;
  Trigger(mode, "Clicked");
}

void ChangeModepopUp::ChangeMode(Mode modeId) {
  if (modeId == mode) return;
  Trigger(mode, "Idle");
  mode = modeId;
  Trigger(modeId, "Clicked");
}

void ChangeModepopUp::Return() {
  if (App::instance) App::instance->SetMode(mode);
  gameObject().SetActive(false);
}

void ChangeModepopUp::Trigger(Mode button, const char* trigger) {
  const auto index = static_cast<size_t>(button);
  if (index >= modes.size()) return;
  engine::Object* o = modes[index].get();
  if (engine::Animator* animator = o ? o->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger(trigger);
}
