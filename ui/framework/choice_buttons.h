// The chosen-button rule of the app's choosers (the mode buttons, a table's numbers): a button's object
// has an animator that takes "Clicked" when it becomes the chosen one and "Idle" when it stops being so.
// A chooser keeps its buttons by the value they choose (an enum's value is the index).
#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace choice_buttons {

inline constexpr const char* kChosen = "Clicked";
inline constexpr const char* kIdle = "Idle";

// Sets the trigger on the button's animator; nothing for a missing button or one without an animator.
void Trigger(engine::Object* button, const char* trigger);
// The same for the button at `index`; nothing when there is none.
void Trigger(const std::vector<engine::Ref<engine::Object>>& buttons, size_t index, const char* trigger);

// Turns the button of `chosen` chosen (a chooser shown again shows its current choice).
template <class Choice>
void MarkChosen(const std::vector<engine::Ref<engine::Object>>& buttons, Choice chosen) {
  Trigger(buttons, static_cast<size_t>(chosen), kChosen);
}

// Moves the choice to `next`: nothing when it is chosen already; else the current button turns idle,
// `current` becomes `next` and its button turns chosen.
template <class Choice>
void Choose(const std::vector<engine::Ref<engine::Object>>& buttons, Choice& current, Choice next) {
  if (next == current) return;
  Trigger(buttons, static_cast<size_t>(current), kIdle);
  current = next;
  Trigger(buttons, static_cast<size_t>(next), kChosen);
}

}  // namespace choice_buttons
