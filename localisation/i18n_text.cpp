/*
 * Works out text anchors for a language's side and for mirrored pages, changing only the
 * horizontal part and keeping the vertical one.
 */
#include "localisation/i18n_text.h"

engine::TextAnchor I18NText::_getAnchorFromAlignment(HorizontalAlignment alignment) const {
  using engine::TextAnchor;
  const bool left = alignment == HorizontalAlignment::Left;
  const bool right = alignment == HorizontalAlignment::Right;
  // Starts from the recorded anchor, not the current one, so repeated language changes do not
  // build up. MiddleRight with Left gives MiddleLeft; MiddleRight with Center breaks out and stays
  // MiddleRight.
  switch (_defaultAlignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperRight:
      if (left) return TextAnchor::UpperLeft;
      if (right) return TextAnchor::UpperRight;
      break;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleRight:
      if (left) return TextAnchor::MiddleLeft;
      if (right) return TextAnchor::MiddleRight;
      break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerRight:
      if (left) return TextAnchor::LowerLeft;
      if (right) return TextAnchor::LowerRight;
      break;
    default: break;
  }
  return _defaultAlignment;
}

// Applying this twice restores the anchor, so callers pass the recorded default; anchors without a
// left or right side come back unchanged.
engine::TextAnchor I18NText::Mirrored(engine::TextAnchor anchor) {
  using engine::TextAnchor;
  switch (anchor) {
    case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
    case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
    case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
    default: return anchor;
  }
}
