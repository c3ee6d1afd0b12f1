/*
 * Turns styled text into a block of placed lines, and a block into a shared picture. LayoutText
 * translates the style into layout options, copies the resulting sizes and lines, and keeps the
 * layout itself in the block, which RasterizeText then draws without laying the text out again.
 */
#include "engine/render/text/text_block.h"

#include "engine/render/text/layout.h"

namespace engine {

TextBlock LayoutText(std::string_view text, const TextStyle& style, float maxWidth) {
  TextBlock block;
  block.font = style.font;
  block.pixelSize = std::max(1, style.pixelSize);
  block.bold = style.bold;
  block.column = AnchorColumn(style.alignment);
  // The block still carries its style and column, but without a layout RasterizeText gives null
  // for it.
  if (text.empty()) return block;

  text::LayoutOptions options;
  options.family = style.font;
  options.pixelSize = block.pixelSize;
  options.bold = style.bold;
  options.lineSpacing = style.lineSpacing;
  int column = AnchorColumn(style.alignment);
  options.align = column == 0 ? text::HAlign::Left : (column == 1 ? text::HAlign::Center : text::HAlign::Right);
  options.rightToLeftAlignsRight = style.rightToLeftAlignsRight;
  options.maxWidth = style.wrap ? maxWidth : 0;
  auto layout = std::make_shared<text::Layout>(text::LayOut(text, options));
  if (layout->lines.empty()) return block;  // no font at all (logged by the font cache)

  block.width = layout->width;
  block.height = layout->height;
  block.lineHeight = layout->lineHeight;
  // Replaces the column taken from the style, since the layout may have moved right-to-left text
  // to the right.
  block.column = layout->column;
  for (const text::Line& l : layout->lines) {
    TextLine tl;
    tl.text = std::string(text.substr(l.sourceStart, l.sourceEnd - l.sourceStart));
    tl.x = l.x;
    tl.y = l.y;
    tl.width = l.width;
    block.lines.push_back(std::move(tl));
  }
  // Moved only after the loop above has read its lines.
  block.layout = std::move(layout);
  return block;
}

PicturePtr RasterizeText(const TextBlock& block) {
  if (!block.layout || block.lines.empty() || block.width <= 0) return nullptr;
  Picture picture = text::Draw(*block.layout);
  if (picture.empty()) return nullptr;
  return Share(std::move(picture));
}

}  // namespace engine
