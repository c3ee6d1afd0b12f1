// MirrorInRightToLeft: lays a row of controls out right to left while the language reads that way
// (its font asks for right alignment, as Arabic's does): each direct child's horizontal position is
// mirrored about the parent's centre, so that "First number [1] to [10]" reads in order from the right.
// It follows language changes while shown and catches up each time it is shown.
#pragma once
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "localisation/i18n_fonts.h"

class MirrorInRightToLeft : public engine::ComponentT<MirrorInRightToLeft> {
 public:
  MirrorInRightToLeft() = default;
  // A copy (a copied page) takes the layout as it stands, but listens on its own.
  MirrorInRightToLeft(const MirrorInRightToLeft& other)
      : engine::ComponentT<MirrorInRightToLeft>(other), m_mirrored(other.m_mirrored) {}

  bool mirrored() const { return m_mirrored; }
  void Apply(bool rightToLeft);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFontChanged(const std::optional<I18NFonts>& font);
  static bool RightToLeft(const std::optional<I18NFonts>& font);
  bool m_listening = false;
  bool m_mirrored = false;
};
