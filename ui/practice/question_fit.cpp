#include "ui/practice/question_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

void QuestionFit::Record() {
  m_recorded = true;
  if (engine::Text* t = question.get()) m_questionSize = t->fontSize;
  if (engine::Text* t = boxText.get()) m_boxTextSize = t->fontSize;
  if (engine::LayoutElement* b = box.get()) {
    m_boxMinWidth = b->minWidth;
    m_boxPreferredWidth = b->preferredWidth;
  }
}

void QuestionFit::LateUpdate() {
  engine::Text* text = question.get();
  auto* rt = GetComponent<engine::RectTransform>();
  if (!text || !rt) return;
  if (!m_recorded) Record();
  engine::LayoutElement* b = box.get();
  const bool boxShown = b && b->gameObject().activeSelf();
  const float width = rt->rect().width;
  if (text->text == m_text && text->font == m_font && width == m_width && boxShown == m_boxShown) return;
  m_text = text->text;
  m_font = text->font;
  m_width = width;
  m_boxShown = boxShown;

  auto* group = GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
  const float room = width - (group ? static_cast<float>(group->padding.horizontal()) : 0.f);
  const float spacing = boxShown && group ? group->spacing.value() : 0.f;
  const float boxWidth = boxShown ? std::max({m_boxMinWidth, m_boxPreferredWidth, 0.f}) : 0.f;
  text->fontSize = m_questionSize;
  const float wide = text->preferredWidth() + spacing + boxWidth;
  float scale = 1;
  if (wide > room && wide > 0) scale = std::max(minScale, (room - spacing) / (wide - spacing));
  int size = std::max(1, static_cast<int>(std::floor(m_questionSize * scale)));
  text->fontSize = size;
  // Widths do not scale exactly with the size (hinting, rounding): step down until the row fits.
  const int smallest = static_cast<int>(std::ceil(m_questionSize * minScale));
  while (size > smallest && text->preferredWidth() + spacing + boxWidth * scale > room) {
    text->fontSize = --size;
    scale = std::min(scale, static_cast<float>(size) / static_cast<float>(m_questionSize));
  }
  m_scale = scale;
  // Both the least and the wished width: a row short of room would otherwise give the box its
  // picture's width and take the difference from the question.
  if (b && boxShown) b->minWidth = b->preferredWidth = boxWidth * scale;
  if (engine::Text* digits = boxText.get(); digits && m_boxTextSize > 0)
    digits->fontSize = std::max(1, static_cast<int>(std::floor(m_boxTextSize * scale)));
}
