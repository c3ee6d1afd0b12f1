// LinkFailureNotice: while it lives, an address the desktop could not open (refused, no browser, the
// opener failed) is told in a short notice ("^linkFailed" in the current language) instead of nothing,
// so that a parent knows the tap was heard.
#pragma once

#include "engine/scene/component.h"

class LinkFailureNotice : public engine::ComponentT<LinkFailureNotice> {
 protected:
  void Awake() override;
  void OnDestroy() override;
};
