// Text: a label drawn in its rectangle. Size is in reference units and rendered at the canvas's scale so
// it stays sharp; the laid-out and rasterised text is cached until its text, font, size, spacing,
// alignment, wrapping or width changes. Lines wrap at the rectangle's width (horizontalOverflow Wrap)
// and are placed by the nine-way alignment; with verticalOverflow Truncate nothing is drawn outside the
// rectangle. The text goes through the player's one shaping-and-layout step (render/text/text_block.h).
#pragma once
#include <string>

#include "engine/render/text/text_block.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public ComponentT<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }

  Tracked<std::string> text;
  Tracked<std::string> font;  // family name; empty: the default family
  Tracked<int> fontSize = 40;
  Tracked<FontStyle> fontStyle = FontStyle::Normal;
  Tracked<float> lineSpacing = 1.f;
  Tracked<TextAnchor> alignment = TextAnchor::UpperLeft;
  // A right-to-left text (Arabic) with a left alignment goes to the right; false keeps it left.
  Tracked<bool> rightToLeftAlignsRight = true;
  Tracked<HorizontalWrapMode> horizontalOverflow = HorizontalWrapMode::Wrap;
  Tracked<VerticalWrapMode> verticalOverflow = VerticalWrapMode::Overflow;

  void SetText(std::string t) { text = std::move(t); }

  // Size the text would like, in reference units: width unwrapped, height wrapped at the present width.
  float preferredWidth(float scale = 1) const;
  float preferredHeight(float scale = 1) const;

  void Populate(const UiDrawContext& ctx, const Rect& world) override;

  // Whether Prepare would lay anything out: a text not laid out yet, or laid out before its text
  // changed (a translation into another language).
  bool NeedsPreparing() const { return !text.empty() && (!m_cache.valid || m_cache.key.text != text.value()); }
  // Lays the text out and rasterises it now, at a canvas scale and its rectangle's present width: a
  // text not shown yet, so that its first show finds it drawn (or, when its text or width changes
  // before then, at least the fonts it needs open and its words measured).
  void Prepare(float scale);

  // The cached layout for a canvas scale and a wrap width in pixels (laid out anew when anything changed).
  const TextBlock& LayoutFor(float scale, float maxWidthPixels) const;
  // Where the laid-out lines sit inside `world` (the element's rectangle in screen pixels) at a canvas
  // scale, as they are drawn: the block's width and height placed by the alignment.
  Rect DrawnRect(const Rect& world, float scale) const;

 private:
  // What a layout depends on; compared field by field each frame (no strings are built for it).
  struct Key {
    std::string text, font;
    int pixelSize = 0;
    float lineSpacing = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle style = FontStyle::Normal;
    long wrapWidth = -2;  // -1: no wrapping
    bool rightToLeftAlignsRight = true;
    std::string language;
    bool operator==(const Key&) const = default;
  };
  struct Cache {
    Key key;
    bool valid = false;
    TextBlock block;
    PicturePtr bitmap;
    bool rasterised = false;
  };
  bool Matches(const Key& k, float scale, float maxWidthPixels, bool wrap) const;
  Key MakeKey(float scale, float maxWidthPixels, bool wrap) const;
  mutable Cache m_cache;
  mutable Cache m_measure;
};

}  // namespace engine
