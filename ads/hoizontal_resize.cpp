/*
 * Sets the panel's height from bottomOffset, which OnEnable overwrites with the current banner
 * height, so a value stored through a setter lasts only until the next showing.
 */
#include "ads/hoizontal_resize.h"

#include <algorithm>
#include <sstream>

#include "ads/event_broker.h"
#include "engine/runtime/log.h"

void HoizontalResize::Start() {
  toResize = GetComponent<engine::RectTransform>();
  Resize();
}

void HoizontalResize::OnEnable() {
  bottomOffset = EventBroker::CallGerAdBanerHeight();
  std::ostringstream line;
  line << gameObject().name() << " DEBUG BANER HORIZONTAL RECIVED: " << bottomOffset;
  engine::Debug::Log(line.str());
  // The first showing comes before Start: resize the element's own rectangle.
  if (!toResize) toResize = GetComponent<engine::RectTransform>();
  Resize();
}

void HoizontalResize::Resize() {
  // A banner height of 150 gives 1920 - 150 = 1770.
  if (engine::RectTransform* rt = toResize.get()) rt->sizeDelta.y = kReferenceHeight - bottomOffset;
}

// 30 is stored as 50.
void HoizontalResize::SetBottomOffset(float value) { bottomOffset = std::max(value, static_cast<float>(minOffset)); }
