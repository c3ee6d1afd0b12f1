#include "engine/ui/sprite_renderer.h"

#include <cmath>

namespace engine {

void SpriteRenderer::Populate(const UiDrawContext& ctx, const Rect& world) {
  if (!sprite) return;
  Rect src{0, 0, 1, 1};
  // Render targets take plain rectangles, so a flipped sprite is drawn from a mirrored copy, made once.
  if (flipX || flipY) {
    if (!m_flippedSource || m_flippedSource != sprite || m_flipX != flipX || m_flipY != flipY) {
      Picture flipped(sprite->width(), sprite->height());
      for (int y = 0; y < sprite->height(); ++y)
        for (int x = 0; x < sprite->width(); ++x)
          flipped.SetPixel(x, y,
                           sprite->GetPixel(flipX ? sprite->width() - 1 - x : x, flipY ? sprite->height() - 1 - y : y));
      m_flipped = Share(std::move(flipped));
      m_flippedSource = sprite;
      m_flipX = flipX;
      m_flipY = flipY;
    }
    ctx.Add(world, DrawColor(), m_flipped, src);
    return;
  }
  ctx.Add(world, DrawColor(), sprite, src);
}

void TextMesh::Populate(const UiDrawContext& ctx, const Rect& world) {
  m_inner.text = text;
  m_inner.font = font;
  m_inner.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * characterSize)));
  m_inner.lineSpacing = lineSpacing;
  m_inner.horizontalOverflow = HorizontalWrapMode::Overflow;
  // The block goes where the anchor says; lines inside it follow the alignment.
  int row = AnchorRow(anchor);
  int column = alignment == TextAlignment::Left ? 0 : (alignment == TextAlignment::Center ? 1 : 2);
  m_inner.alignment = static_cast<TextAnchor>(row * 3 + column);
  m_inner.color = color;
  m_inner.stateTint = stateTint;
  m_inner.canvasAlpha = canvasAlpha;
  // Lines are aligned inside the block by `alignment`; the block is placed by the anchor's column.
  const TextBlock& block = m_inner.LayoutFor(ctx.scale, 0);
  int anchorColumn = AnchorColumn(anchor);
  float x = anchorColumn == 0
                ? world.x
                : (anchorColumn == 1 ? world.x + (world.width - block.width) / 2 : world.xMax() - block.width);
  Rect box{x, world.y, block.width, world.height};
  // With the box exactly as wide as the block, the inner text's column only aligns lines.
  m_inner.Populate(ctx, box);
}

}  // namespace engine
