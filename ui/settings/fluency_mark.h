// FluencyMark: shows a question's fluency on its object's Image as one of four pictures, each its own
// shape and colour (fluent: green circle with a tick; slow: blue square with a clock; learning: orange
// triangle; not asked: grey dashed ring), so the state never rests on colour alone.
#pragma once
#include <array>

#include "engine/render/picture_tools.h"
#include "engine/scene/component.h"
#include "history/fluency.h"

class FluencyMark : public engine::ComponentT<FluencyMark> {
 public:
  // By state: NotAsked, Learning, Slow, Fluent.
  std::array<engine::PicturePtr, 4> pictures;
  history::Fluency state = history::Fluency::NotAsked;

  void Show(history::Fluency newState);

  // The picture file of a state, under assets/pictures (without ".svg").
  static const char* PictureName(history::Fluency s);
  // The translation key naming a state.
  static const char* Key(history::Fluency s);
};
