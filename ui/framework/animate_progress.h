// AnimateProgress: fills a progress bar (a slider from 0 to 100) from a start value to an end value
// along a curve. The curve, evaluated at the elapsed fraction of the fill time, gives the fraction of
// the way; a full 0-to-100 fill lasts one second. The end value of the last fill is kept for pages
// that show it as a percentage at once. One fill runs at a time: a new one stops the old one, which
// then never raises OnFillEnd. The fill belongs to this component, so hiding the page that shows the
// bar does not stop it unless this component is disabled.
#pragma once
#include "engine/runtime/event.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/slider.h"
#include "ui/framework/animation_curve.h"

class AnimateProgress : public engine::ComponentT<AnimateProgress> {
 public:
  using FillEnd = void();

  engine::Event<> OnFillEnd;
  AnimationCurve animationCurve;  // scene data; expected to rise from 0 at 0 to 1 at 1
  float sum = 0.0f;               // end value of the last fill asked for
  engine::Ref<engine::Slider> slider;
  engine::RoutineHandle corutine;

  void Animate(engine::Slider* bar, float fillValue, float startValue);
  double GetSum() const { return static_cast<double>(sum); }

  void VisitRefs(engine::RefVisitor& v) override { v(slider); }

 private:
  engine::Routine Fill(float fillValue, float fillTime, float startValue);
  void SetBar(float value);
};
