/*
 * Lays a label out at the canvas's pixel size and turns the result into a bitmap, doing each step
 * again only when its inputs change. LayoutFor owns the drawing cache: it compares the fields with
 * the stored key, and a new layout also discards the bitmap made from the old one. Populate,
 * Prepare, DrawnRect and preferredHeight go through it, while preferredWidth keeps its unwrapped
 * layout in a second cache so that measuring does not evict the drawn one.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/text/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Font size 40 at scale 0.5 gives 20 pixels; the floor of 1 keeps a tiny scale from asking for
// size 0.
int PixelSize(int fontSize, float scale) { return std::max(1, static_cast<int>(std::lround(fontSize * scale))); }
}  // namespace

Text::Key Text::MakeKey(float scale, float maxWidthPixels, bool wrap) const {
  return {text,
          font,
          PixelSize(fontSize, scale),
          lineSpacing,
          alignment,
          fontStyle,
          wrap ? std::lround(maxWidthPixels) : -1L,
          rightToLeftAlignsRight,
          std::string(text::DefaultLanguage())};
}

bool Text::Matches(const Key& k, float scale, float maxWidthPixels, bool wrap) const {
  // Must test the same fields as MakeKey, rounded the same way, or a change goes unnoticed. Widths
  // 300.2 and 300.4 both count as 300, and unwrapped text uses -1, so resizing its rectangle
  // causes no new layout.
  return k.pixelSize == PixelSize(fontSize, scale) && k.lineSpacing == lineSpacing && k.alignment == alignment &&
         k.style == fontStyle && k.wrapWidth == (wrap ? std::lround(maxWidthPixels) : -1L) &&
         k.rightToLeftAlignsRight == rightToLeftAlignsRight && k.text == text && k.font == font &&
         k.language == text::DefaultLanguage();
}

// The reference points into m_cache: a later call with another scale or width overwrites the block
// it refers to.
const TextBlock& Text::LayoutFor(float scale, float maxWidthPixels) const {
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  if (!m_cache.valid || !Matches(m_cache.key, scale, maxWidthPixels, wrap)) {
    TextStyle style;
    style.font = font;
    style.pixelSize = PixelSize(fontSize, scale);
    style.lineSpacing = lineSpacing;
    style.alignment = alignment;
    style.wrap = wrap;
    style.bold = fontStyle == FontStyle::Bold;
    style.rightToLeftAlignsRight = rightToLeftAlignsRight;
    m_cache.block = LayoutText(text, style, maxWidthPixels);
    m_cache.key = MakeKey(scale, maxWidthPixels, wrap);
    m_cache.valid = true;
    m_cache.bitmap.reset();
    m_cache.rasterised = false;
  }
  return m_cache.block;
}

float Text::preferredWidth(float scale) const {
  if (scale <= 0) scale = 1;
  if (!m_measure.valid || !Matches(m_measure.key, scale, 0, false)) {
    TextStyle style;
    style.font = font;
    style.pixelSize = PixelSize(fontSize, scale);
    style.lineSpacing = lineSpacing;
    style.alignment = alignment;
    style.wrap = false;
    style.bold = fontStyle == FontStyle::Bold;
    style.rightToLeftAlignsRight = rightToLeftAlignsRight;
    m_measure.block = LayoutText(text, style, 0);
    m_measure.key = MakeKey(scale, 0, false);
    m_measure.valid = true;
  }
  // Rounded up in pixels before going back to reference units: 100.3 pixels at scale 2 gives 101 /
  // 2 = 50.5.
  return std::ceil(m_measure.block.width) / scale;
}

float Text::preferredHeight(float scale) const {
  if (scale <= 0) scale = 1;
  auto* rt = rectTransform();
  float width = rt ? rt->rect().width * scale : 0;
  return std::ceil(LayoutFor(scale, width).height) / scale;
}

Rect Text::DrawnRect(const Rect& world, float scale) const {
  const TextBlock& block = LayoutFor(scale, world.width);
  const float bw = block.width, bh = block.height;
  // The block's column: the alignment's, or right for right-to-left text asked to align left.
  const int col = block.column, row = AnchorRow(alignment);
  const float x = col == 0 ? world.x : (col == 1 ? world.x + (world.width - bw) / 2 : world.xMax() - bw);
  // Rows count from the top: upper puts the block's top at the rectangle's top.
  const float top = row == 0 ? world.yMax() : (row == 1 ? world.y + (world.height + bh) / 2 : world.y + bh);
  return {x, top - bh, bw, bh};
}

void Text::Prepare(float scale) {
  if (!NeedsPreparing() || scale <= 0) return;
  const RectTransform* rt = rectTransform();
  m_cache.bitmap = RasterizeText(LayoutFor(scale, rt ? rt->rect().width * scale : 0));
  m_cache.rasterised = true;
}

void Text::Populate(const UiDrawContext& ctx, const Rect& world) {
  if (text.empty()) return;
  const TextBlock& block = LayoutFor(ctx.scale, world.width);
  // The flag is kept apart from the pointer so that a null bitmap is not rasterised again each
  // frame.
  if (!m_cache.rasterised) {
    m_cache.bitmap = RasterizeText(block);
    m_cache.rasterised = true;
  }
  if (!m_cache.bitmap) return;
  float w = static_cast<float>(m_cache.bitmap->width());
  float h = static_cast<float>(m_cache.bitmap->height());
  const Rect placed = DrawnRect(world, ctx.scale);
  // The top left corner snaps to whole pixels and the bitmap keeps its own size. A top of 70.4
  // with a bitmap 41 high gives y = 70 - 41 = 29.
  Rect dst{std::round(placed.x), std::round(placed.yMax()) - h, w, h};
  UiDrawContext c = ctx;
  if (verticalOverflow == VerticalWrapMode::Truncate) {
    Rect bounds = world;
    // Narrows the clip already in force; replacing it would let text show outside an enclosing
    // mask.
    if (c.clipped) bounds = bounds.Intersect(c.clip);
    c.clipped = true;
    c.clip = bounds;
  }
  c.Add(dst, DrawColor(), m_cache.bitmap);
}

}  // namespace engine
