// LabelFit: keeps a label on one line in its rectangle by shrinking its font, between a smallest size
// and the label's own size, whenever its text, its rectangle's width or its own size changes (a
// language switch, a font change). Buttons of the same size then hold "Settings" and "Einstellungen"
// alike; a text still too wide at the smallest size wraps as any label does.
#pragma once
#include <string>

#include "engine/scene/component.h"

class LabelFit : public engine::ComponentT<LabelFit> {
 public:
  int minSize = 44;

  // Fits the label now when its text, width or size changed since it was last fitted: every late
  // update, and ahead for a label of a page not shown yet (see PagePreparer), so that its text is
  // laid out at the size it will show in.
  void Fit();

 protected:
  void LateUpdate() override { Fit(); }

 private:
  std::string m_text;     // the text last fitted
  float m_width = -1;     // the rectangle width last fitted
  int m_baseSize = 0;     // the label's own size
  int m_appliedSize = 0;  // the size this component set
};
