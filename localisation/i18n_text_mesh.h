// I18NTextMesh: the localised text of a 3-D text mesh (see I18NTextBase), without the "||" suffix; a
// language's custom alignment is applied directly as the mesh's left, centre or right alignment. On
// this player a text mesh is drawn with its font directly, so the font is also its material: a font
// change sets both at once.
#pragma once
#include "engine/ui/sprite_renderer.h"
#include "localisation/i18n_text_base.h"

class I18NTextMesh
    : public I18NTextBase<I18NTextMesh, engine::TextMesh, engine::TextAlignment, engine::TextAlignment::Center> {
 public:
  static constexpr const char* kTypeName = "I18NTextMesh";
  static constexpr bool kTakesSuffix = false;

  engine::TextAlignment AlignmentFor(HorizontalAlignment alignment) const {
    return static_cast<engine::TextAlignment>(static_cast<int>(alignment));
  }
  static engine::TextAlignment Mirrored(engine::TextAlignment a) {
    using engine::TextAlignment;
    return a == TextAlignment::Left ? TextAlignment::Right : a == TextAlignment::Right ? TextAlignment::Left : a;
  }
};
