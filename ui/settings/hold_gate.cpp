/*
 * Adds up frame time while the button is pressed, and changes page once the sum reaches
 * holdSeconds.
 */
#include "ui/settings/hold_gate.h"

#include <algorithm>

#include "engine/runtime/time.h"

void HoldGate::Show(float held) {
  m_held = held;
  if (engine::Image* r = ring.get()) {
    // A hold time of zero or less gives a full ring instead of a division by zero.
    const float amount = holdSeconds > 0 ? std::clamp(held / holdSeconds, 0.f, 1.f) : 1.f;
    if (r->fillAmount.value() != amount) r->fillAmount = amount;
  }
}

void HoldGate::Update() {
  engine::Selectable* b = button.get();
  if (!b || !b->isPressed()) {
    if (m_held != 0) Show(0);
    return;
  }
  Show(m_held + engine::Time::deltaTime());
  if (m_held < holdSeconds) return;
  // Emptied before leaving, so the next hold starts from nothing.
  Show(0);
  if (Page* p = page.get()) p->ChangePage(targetPage, AnimationDirection::LEFT);
}
