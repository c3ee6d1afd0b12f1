// TablesEntry: one row of the table screen: the equation's text and the stars of its question's
// series, shown in half steps.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/picture_tools.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class TablesEntry : public engine::ComponentT<TablesEntry> {
 public:
  engine::Ref<engine::Text> equation;
  std::vector<engine::Ref<engine::Image>> stars;  // 5 in the app's row
  engine::PicturePtr emptyStar;
  engine::PicturePtr halfStar;
  engine::PicturePtr fullStar;

  // `starsQuantity` counts half stars: 6 gives three full stars and two empty ones, 5 gives two full,
  // one half and two empty. A quantity outside 0 to twice the stars is held at the nearer end.
  void AssignProgress(int32_t starsQuantity);
  // Makes every star transparent, keeping its colour.
  void FadeStars();

  void VisitRefs(engine::RefVisitor& v) override {
    v(equation);
    v(stars);
  }
};
