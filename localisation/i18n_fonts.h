// I18NFonts: the look a language asks of text elements (font, line spacing, size change, alignment),
// one entry per language that needs its own; set up in the scene. How a text applies it is the
// localised text component's matter.
#pragma once
#include <cstdint>
#include <string>

#include "localisation/language_code.h"

// Horizontal text alignment of a language (left 0, centre 1, right 2).
enum class HorizontalAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

struct I18NFonts {
  LanguageCode lang = LanguageCode::EN;
  std::string font;  // font family name; empty: keep the element's own font
  bool customLineSpacing = false;
  float lineSpacing = 1.0f;
  bool customFontSizeOffset = false;
  int32_t fontSizeOffsetPercent = 0;  // in percent of the element's own size
  bool customAlignment = false;
  HorizontalAlignment alignment = HorizontalAlignment::Left;

  bool operator==(const I18NFonts&) const = default;
};
