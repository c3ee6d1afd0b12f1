// MirrorInRightToLeft: lays a page out right to left while the language reads that way (its font asks for
// right alignment, as Arabic's does), as phone systems mirror a whole screen. Every element under the
// object is mirrored about its parent's vertical middle: anchors, pivot and position, so that the back
// button sits top right and a label's value sits at its left; a horizontal progress (a Slider or a
// Filled image) fills from the right; a row or column layout group reverses its row's order and its
// alignment; a text swaps left and right alignment, unless a translation gives it the language's own
// alignment. Children placed by a layout group are left to the group, also a group on the object itself
// (a page laid out in rows), whose rows reverse; a child the group ignores mirrors as any other. A MirrorRule
// keeps a subtree left to right or flips a picture that has a direction. Mirroring twice restores the authored
// layout, so nothing is remembered but whether it is mirrored; it follows language changes while shown
// and catches up each time it is shown.
#pragma once
#include <optional>

#include "engine/scene/component.h"
#include "localisation/i18n_fonts.h"

namespace engine {
class Object;
}

class MirrorInRightToLeft : public engine::ComponentT<MirrorInRightToLeft> {
 public:
  MirrorInRightToLeft() = default;
  // A copy (a copied page) takes the layout as it stands, but listens on its own.
  MirrorInRightToLeft(const MirrorInRightToLeft& other)
      : engine::ComponentT<MirrorInRightToLeft>(other), m_mirrored(other.m_mirrored) {}

  bool mirrored() const { return m_mirrored; }
  void Apply(bool rightToLeft);
  // Whether a language with this font reads right to left.
  static bool RightToLeft(const std::optional<I18NFonts>& font);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFontChanged(const std::optional<I18NFonts>& font);
  bool m_listening = false;
  bool m_mirrored = false;
};
