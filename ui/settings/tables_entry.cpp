/*
 * Draws a count of half stars onto a row of star images, and can fade those images out.
 */
#include "ui/settings/tables_entry.h"

#include <algorithm>

void TablesEntry::AssignProgress(int32_t starsQuantity) {
  const auto count = static_cast<int32_t>(stars.size());
  starsQuantity = std::clamp(starsQuantity, 0, 2 * count);
  auto show = [this](int32_t k, const engine::PicturePtr& picture) {
    if (engine::Image* star = stars[static_cast<size_t>(k)].get()) star->sprite = picture;
  };
  int32_t k = 0;
  // For 3: step 1 puts a half on star 0, step 2 makes it full, step 3 puts a half on star 1; the
  // stars from 2 on become empty.
  for (int32_t step = 1; step <= starsQuantity; ++step) {
    if (step % 2 == 1) {
      show(k, halfStar);
    } else {
      show(k, fullStar);
      ++k;
    }
  }
  // A star showing a half counts as reached.
  if (starsQuantity % 2 == 1) ++k;
  for (; k < count; ++k) show(k, emptyStar);
}

void TablesEntry::FadeStars() {
  for (auto& ref : stars) {
    if (engine::Image* star = ref.get()) star->color.a = 0;
  }
}
