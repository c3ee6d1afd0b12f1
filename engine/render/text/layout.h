// Text layout for every script: splits the text into paragraphs at "\n", each paragraph into
// directional runs (Unicode bidirectional algorithm, ICU), script runs and font runs (the first face of
// a fixed family list that has the character), breaks lines at the opportunities of ICU's line breaker
// (dictionaries for Thai, between characters for CJK), orders each line's runs visually and aligns the
// lines. A run is shaped by SDL2_ttf/HarfBuzz as one piece with its script and direction.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture.h"

namespace engine::text {

enum class HAlign { Left, Center, Right };
enum class BaseDirection { Auto, LeftToRight, RightToLeft };

struct LayoutOptions {
  std::string family;  // base family; empty: the default family ("Noto Sans")
  int pixelSize = 32;
  bool bold = false;
  float lineSpacing = 1;  // multiple of the line height
  HAlign align = HAlign::Left;
  // A right-to-left paragraph asked to align left aligns right instead; false keeps it left.
  bool rightToLeftAlignsRight = true;
  BaseDirection direction = BaseDirection::Auto;  // Auto: the first strong character of each paragraph
  float maxWidth = 0;                             // wrap width in pixels; 0 or less: lines break only at "\n"
  // BCP 47 language ("ja", "zh", "ko", "th", ...) for the regional CJK face and the line breaker;
  // empty: the process-wide default (SetDefaultLanguage), though kana or Hangul in the text choose the
  // Japanese or Korean face.
  std::string language;
};

// A piece of one line drawn with one face, script and direction.
struct GlyphRun {
  std::string text;        // UTF-8 in logical order, bidi controls left out
  size_t sourceStart = 0;  // byte range of the run in the laid-out text
  size_t sourceEnd = 0;
  float x = 0;      // left edge inside the line
  float width = 0;  // shaped advance
  bool rtl = false;
  int level = 0;       // bidi embedding level
  std::string script;  // ISO 15924 tag given to the shaper ("Latn", "Arab", "Deva", "Hani", ...)
  std::string family;  // family of the face that draws the run
  bool bold = false;
  int pixelSize = 0;
};

struct Line {
  std::vector<GlyphRun> runs;  // in visual order, left to right
  float x = 0;                 // offset of the line inside the block
  float y = 0;                 // top of the line inside the block
  float width = 0;
  bool rtl = false;                       // direction of the paragraph the line belongs to
  size_t sourceStart = 0, sourceEnd = 0;  // bytes of the text on this line (trailing spaces left out)
};

struct Layout {
  std::vector<Line> lines;
  float width = 0;       // widest line
  float height = 0;      // all lines with their spacing
  float lineHeight = 0;  // distance between line tops
  float ascent = 0;      // baseline below a line's top
  float descent = 0;
  int column = 0;  // horizontal alignment the first paragraph ended up with: 0 left, 1 centre, 2 right
};

// Sets the language used when LayoutOptions::language is empty (the app sets the chosen language).
void SetDefaultLanguage(std::string language);
const std::string& DefaultLanguage();

Layout LayOut(std::string_view utf8, const LayoutOptions& options);

// Draws the layout in white with coverage in alpha (so the caller can tint it), the block at the
// picture's origin with two pixels to spare right and below; an empty layout gives an empty picture.
// During the start a picture drawn by the last start for the same layout is taken instead (StartTexts).
Picture Draw(const Layout& layout);

// Where the character at byte `textByte` of run.text starts, in line coordinates: its left edge in a
// left-to-right run, its right edge in a right-to-left one (found by shaping the run's prefix).
float CharacterEdge(const GlyphRun& run, size_t textByte);

}  // namespace engine::text
