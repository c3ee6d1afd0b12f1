#include "ui/settings/mirror_in_right_to_left.h"

#include "engine/ui/rect_transform.h"
#include "localisation/i18n.h"

bool MirrorInRightToLeft::RightToLeft(const std::optional<I18NFonts>& font) {
  return font && font->customAlignment && font->alignment == HorizontalAlignment::Right;
}

void MirrorInRightToLeft::OnEnable() {
  I18N* service = I18N::instance();
  Apply(service && service->useCustomFonts() && RightToLeft(service->customFont()));
  if (!m_listening) {
    I18N::OnFontChanged.Add(this, &MirrorInRightToLeft::OnFontChanged);
    m_listening = true;
  }
}

void MirrorInRightToLeft::OnDisable() {
  if (!m_listening) return;
  I18N::OnFontChanged.Remove(this, &MirrorInRightToLeft::OnFontChanged);
  m_listening = false;
}

void MirrorInRightToLeft::OnFontChanged(const std::optional<I18NFonts>& font) { Apply(RightToLeft(font)); }

void MirrorInRightToLeft::Apply(bool rightToLeft) {
  if (rightToLeft == m_mirrored) return;
  m_mirrored = rightToLeft;
  // Mirroring twice restores the authored layout, so no rest positions need keeping.
  for (engine::Object* child : gameObject().children()) {
    if (auto* rt = child->GetComponent<engine::RectTransform>()) rt->anchoredPosition.x = -rt->anchoredPosition.x;
  }
}
