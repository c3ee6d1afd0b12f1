// QuestionFit: keeps a question's row (its text and the box of its answer side by side in a row group)
// inside the row's rectangle. When the row's contents are wider than its room (300 x 300 = and a box for
// five digits), the question's size, the box's width and the box's digits shrink by one factor, down to
// `minScale`; a question that fits keeps its own sizes. It fits again whenever the question's text, its
// font, the row's width or whether the box is shown changes (the completed equation hides the box).
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

class QuestionFit : public engine::ComponentT<QuestionFit> {
 public:
  engine::Ref<engine::Text> question;
  engine::Ref<engine::LayoutElement> box;  // the box's size in the row
  engine::Ref<engine::Text> boxText;
  float minScale = 0.4f;

  // The factor last applied (1: the question's own sizes).
  float scale() const { return m_scale; }

  void VisitRefs(engine::RefVisitor& v) override {
    v(question);
    v(box);
    v(boxText);
  }

 protected:
  void LateUpdate() override;

 private:
  void Record();

  // The sizes at scale 1, taken the first time; copies keep the original's.
  bool m_recorded = false;
  int m_questionSize = 0, m_boxTextSize = 0;
  float m_boxMinWidth = -1, m_boxPreferredWidth = -1;
  // What the last fit was made for.
  std::string m_text, m_font;
  float m_width = -1;
  bool m_boxShown = false;
  float m_scale = 1;
};
