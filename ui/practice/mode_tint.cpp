/*
 * Tints the graphic on enable; without one, or without App, the colour stays unchanged.
 */
#include "ui/practice/mode_tint.h"

#include "core/app.h"
#include "engine/ui/graphic.h"

void ModeTint::OnEnable() {
  auto* graphic = GetComponent<engine::Graphic>();
  if (!graphic || !App::instance) return;
  graphic->color = App::instance->GetMode() == Mode::DIVISION ? division : multiplication;
}
