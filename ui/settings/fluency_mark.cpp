/*
 * Turns a fluency state into the sprite on the object's Image, and into the picture and
 * translation names that belong to it.
 */
#include "ui/settings/fluency_mark.h"

#include "engine/ui/image.h"

void FluencyMark::Show(history::Fluency newState) {
  state = newState;
  // The enum value is the index, so the order of `pictures` must match the order of the states.
  if (auto* image = GetComponent<engine::Image>()) image->sprite = pictures[static_cast<size_t>(newState)];
}

const char* FluencyMark::PictureName(history::Fluency s) {
  switch (s) {
    case history::Fluency::Fluent: return "fluency_fluent";
    case history::Fluency::Slow: return "fluency_slow";
    case history::Fluency::Learning: return "fluency_learning";
    // NotAsked leaves the switch for the return below, which also serves a value outside the enum.
    case history::Fluency::NotAsked: break;
  }
  return "fluency_not_asked";
}

const char* FluencyMark::Key(history::Fluency s) {
  switch (s) {
    case history::Fluency::Fluent: return "^fluent";
    case history::Fluency::Slow: return "^fluencySlow";
    case history::Fluency::Learning: return "^fluencyLearning";
    case history::Fluency::NotAsked: break;
  }
  return "^fluencyNotAsked";
}
