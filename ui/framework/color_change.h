// ColorChange: recolours the image of its object from an HTML colour string ("#RGB", "#RRGGBB",
// "#RGBA", "#RRGGBBAA" or a colour name); a string that does not parse changes nothing.
#pragma once
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/image.h"

class ColorChange : public engine::ComponentT<ColorChange> {
 public:
  void ChangeColor(std::string_view color);
  void VisitRefs(engine::RefVisitor& v) override { v(_image); }

 protected:
  void Awake() override { _image = GetComponent<engine::Image>(); }

 private:
  engine::Ref<engine::Image> _image;
};
