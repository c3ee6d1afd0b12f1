// The single shaping-and-layout step of the player: every text drawn or measured goes through LayoutText
// (line breaking, per-line alignment, sizes) and RasterizeText (glyphs into a picture). Both hand the work
// to the text layout (render/text/layout.h): bidirectional runs, shaping per script, font fallback and
// line breaking for every language.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/picture_tools.h"

namespace engine {

// Where text sits in its rectangle: rows upper/middle/lower, columns left/centre/right (numbered 0..8).
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
inline int AnchorColumn(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
inline int AnchorRow(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

struct TextStyle {
  std::string font;         // family name; empty means the default family
  int pixelSize = 32;       // size in screen pixels (already scaled)
  float lineSpacing = 1.f;  // multiple of the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at maxWidth
  bool bold = false;
  // A right-to-left paragraph with a left alignment is aligned right; false keeps it left.
  bool rightToLeftAlignsRight = true;
};

namespace text {
struct Layout;
}

struct TextLine {
  std::string text;
  float x = 0;  // offset of the line inside the block (pixels)
  float y = 0;  // top of the line inside the block (pixels, downwards)
  float width = 0;
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0;   // the widest line
  float height = 0;  // all lines with their spacing
  float lineHeight = 0;
  std::string font;  // the style the block was laid out with
  int pixelSize = 0;
  bool bold = false;
  // The column (0 left, 1 centre, 2 right) the block goes to in its rectangle: the alignment's, or right
  // for a right-to-left first paragraph asked to align left.
  int column = 0;
  std::shared_ptr<const text::Layout> layout;  // the runs, kept for rasterising
};

// Breaks `text` into lines (at "\n" and, when style.wrap, at the line-break opportunities of its
// languages so that no line is wider than maxWidth; a word wider than maxWidth is broken between
// characters) and places each line by the style's horizontal alignment within the widest line
// (right-to-left paragraphs to the right, see rightToLeftAlignsRight). TextLine::text is the line's
// text in logical order.
TextBlock LayoutText(std::string_view text, const TextStyle& style, float maxWidth);

// Draws the block's lines in white with coverage in alpha, so the caller can tint it by any colour.
// Empty text gives an empty pointer.
PicturePtr RasterizeText(const TextBlock& block);

}  // namespace engine
