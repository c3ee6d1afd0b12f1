// ModeTint: colours the graphic on its object with the colour of the current mode each time it is
// shown, so that multiplication and division keep their own accent on every screen.
#pragma once
#include "engine/render/color.h"
#include "engine/scene/component.h"

class ModeTint : public engine::ComponentT<ModeTint> {
 public:
  engine::Color multiplication = engine::Color::white();
  engine::Color division = engine::Color::white();

 protected:
  void OnEnable() override;
};
