#include "ui/framework/label_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void LabelFit::Fit() {
  engine::Text* text = GetComponent<engine::Text>();
  engine::RectTransform* rt = GetComponent<engine::RectTransform>();
  if (!text || !rt) return;
  // Someone else set the size (the label's own look, a language's font): that is the size to fit from.
  if (text->fontSize != m_appliedSize) m_baseSize = text->fontSize;
  const float width = rt->rect().width;
  if (text->text == m_text && width == m_width && text->fontSize == m_appliedSize) return;
  m_text = text->text;
  m_width = width;
  int size = m_baseSize;
  text->fontSize = size;
  float wide = text->preferredWidth();
  if (wide > width && wide > 0) {
    size = std::max(minSize, static_cast<int>(std::floor(size * width / wide)));
    text->fontSize = size;
    // Widths do not scale exactly with the size (hinting, rounding): step down until it fits.
    while (size > minSize && text->preferredWidth() > width) text->fontSize = size = std::max(minSize, size - 2);
  }
  m_appliedSize = text->fontSize;
}
