// AdjustMarkToMode: shows the operation sign of the current profile's mode ("x" for multiplication,
// ":" for division) each time its text is shown.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"

class AdjustMarkToMode : public engine::ComponentT<AdjustMarkToMode> {
 public:
  void AdjustMark();
  void SetMark(const std::string& mark);
  void VisitRefs(engine::RefVisitor& v) override { v(_text); }

 protected:
  void Awake() override { _text = GetComponent<engine::Text>(); }
  void OnEnable() override { AdjustMark(); }

 private:
  engine::Ref<engine::Text> _text;
};
