// Slider: a value between minValue and maxValue (whole numbers only, if asked), shown by stretching
// fillRect (and moving handleRect) across the fill area, left to right. Pressing or dragging on it sets
// the value from the pointer. onValueChanged(float) is raised whenever the value changes, from the
// pointer or from code (SetValue, and SetMinValue/SetMaxValue when they clamp it); SetValueWithoutNotify
// changes it silently.
#pragma once
#include "engine/ui/persistent_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public ComponentT<Slider, Selectable> {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  PersistentEvent<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;

  float value() const { return m_value; }
  float minValue() const { return m_min; }
  float maxValue() const { return m_max; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  unsigned pointerEvents() const override { return kDown | kUp | kDrag; }
  bool dragsImmediately() const override { return true; }
  void OnDrag(PointerEventData& e) override;
  void VisitRefs(RefVisitor& v) override {
    Selectable::VisitRefs(v);
    v(fillRect);
    v(handleRect);
    onValueChanged.VisitRefs(v);
  }

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  float m_value = 0;
  float m_min = 0;
  float m_max = 1;
};

}  // namespace engine
