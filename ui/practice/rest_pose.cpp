/*
 * Records colour, scale and child flags in Awake and writes them back in Restore, which does
 * nothing before a record exists.
 */
#include "ui/practice/rest_pose.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

void RestPose::Awake() {
  if (m_recorded) return;
  m_recorded = true;
  if (auto* g = GetComponent<engine::Graphic>()) {
    m_hasColor = true;
    m_color = g->color;
  }
  if (auto* rt = GetComponent<engine::RectTransform>()) m_scale = rt->localScale;
  m_childActive.clear();
  for (size_t i = 0; i < gameObject().childCount(); ++i)
    m_childActive.push_back(gameObject().GetChild(i)->activeSelf());
}

void RestPose::Restore() {
  if (!m_recorded) return;
  if (m_hasColor) {
    if (auto* g = GetComponent<engine::Graphic>()) g->color = m_color;
  }
  if (auto* rt = GetComponent<engine::RectTransform>()) rt->localScale = m_scale;
  // Flags are matched to children by index, up to the shorter of both lists: with 3 flags and 4
  // children the fourth is left alone.
  for (size_t i = 0; i < m_childActive.size() && i < gameObject().childCount(); ++i) {
    gameObject().GetChild(i)->SetActive(m_childActive[i]);
  }
}
