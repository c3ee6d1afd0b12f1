/*
 * Moves a slider along a curve, one step per frame, in a routine; Animate stops any earlier
 * routine before starting the next, so two never write to the bar together.
 */
#include "ui/framework/animate_progress.h"

#include <cmath>

#include "engine/runtime/time.h"

void AnimateProgress::Animate(engine::Slider* bar, float fillValue, float startValue) {
  slider = bar;
  if (bar) {
    bar->SetMaxValue(100);
    bar->SetValue(startValue);
  }
  sum = fillValue;
  if (corutine) StopCoroutine(corutine);
  // A fill from 20 to 70 takes 50 / 100 = 0.5 s.
  corutine = StartCoroutine(Fill(fillValue, std::fabs(fillValue - startValue) / 100.0f, startValue));
}

void AnimateProgress::SetBar(float value) {
  if (engine::Slider* bar = slider.get()) bar->SetValue(value);
}

engine::Routine AnimateProgress::Fill(float fillValue, float fillTime, float startValue) {
  // The routine belongs to this component and ends with it, so `this` outlives every wait.
  co_await engine::EndOfFrame{};
  if (fillTime != 0.0f) {
    float t = 0.0f;
    float c = 0.0f;
    do {
      co_await engine::EndOfFrame{};
      t += engine::Time::deltaTime();
      c = animationCurve.Evaluate(t / fillTime);
      SetBar(startValue + c * (fillValue - startValue));
    } while (c < 1.0f);
  }
  co_await engine::EndOfFrame{};
  SetBar(fillValue);
  // Cleared before the event, so a handler that calls Animate does not have its new handle wiped.
  corutine = {};
  OnFillEnd.Invoke();
}
