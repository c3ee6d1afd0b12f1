// Scene-drawn elements, stand-ins for an engine's 2-D sprite and 3-D text mesh renderers. On this player
// they are drawn in the canvas like any graphic (in hierarchy order) at their RectTransform's rectangle,
// and are not hit by the pointer.
// SpriteRenderer: a picture with a colour, optionally flipped.
// TextMesh: text with its own anchor (where the text block sits in the rectangle), line alignment
// (left, centre, right), font, size (fontSize x characterSize) and material colour (`color`).
#pragma once
#include <string>

#include "engine/render/picture_tools.h"
#include "engine/render/text/text_block.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {

class SpriteRenderer : public ComponentT<SpriteRenderer, Graphic> {
 public:
  SpriteRenderer() { raycastTarget = false; }
  Tracked<PicturePtr> sprite;
  Tracked<bool> flipX = false;
  Tracked<bool> flipY = false;
  void Populate(const UiDrawContext& ctx, const Rect& world) override;

 private:
  PicturePtr m_flipped, m_flippedSource;
  bool m_flipX = false, m_flipY = false;
};

enum class TextAlignment { Left, Center, Right };

class TextMesh : public ComponentT<TextMesh, Graphic> {
 public:
  TextMesh() { raycastTarget = false; }
  Tracked<std::string> text;
  Tracked<std::string> font;
  Tracked<int> fontSize = 40;
  Tracked<float> characterSize = 1.f;
  Tracked<float> lineSpacing = 1.f;
  Tracked<TextAnchor> anchor = TextAnchor::MiddleCenter;
  Tracked<TextAlignment> alignment = TextAlignment::Center;

  void Populate(const UiDrawContext& ctx, const Rect& world) override;

 private:
  // Drawn through an inner Text so both share the one text path and its cache.
  Text m_inner;
};

}  // namespace engine
