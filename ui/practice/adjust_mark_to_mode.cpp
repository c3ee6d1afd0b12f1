/*
 * Picks the sign from the profile's mode, zero giving ":" and other values "x"; without an App the
 * text stays as it is.
 */
#include "ui/practice/adjust_mark_to_mode.h"

#include "core/app.h"

void AdjustMarkToMode::AdjustMark() {
  if (!App::instance) return;
  SetMark(App::instance->GetCurrentUserProfile().mode != 0 ? "x" : ":");
}

void AdjustMarkToMode::SetMark(const std::string& mark) {
  if (engine::Text* text = _text.get()) text->text = mark;
}
