/*
 * Passes a trigger to a button's animator, finding the button by index if needed.
 */
#include "ui/framework/choice_buttons.h"

#include "engine/ui/animator.h"

namespace choice_buttons {

void Trigger(engine::Object* button, const char* trigger) {
  if (engine::Animator* animator = button ? button->GetComponent<engine::Animator>() : nullptr)
    animator->SetTrigger(trigger);
}

void Trigger(const std::vector<engine::Ref<engine::Object>>& buttons, size_t index, const char* trigger) {
  // A negative choice cast to size_t becomes huge, so this check drops it too.
  if (index < buttons.size()) Trigger(buttons[index].get(), trigger);
}

}  // namespace choice_buttons
