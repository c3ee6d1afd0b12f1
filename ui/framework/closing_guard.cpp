/*
 * Lays an invisible image over the page for a moment when a dialog closes: AddTo builds it
 * inactive, OnDisable switches it on, and its own Update counts frame time and switches it off.
 */
#include "ui/framework/closing_guard.h"

#include "engine/runtime/time.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

ClosingGuard* ClosingGuard::AddTo(engine::Object& dialog) {
  auto* guard = dialog.AddComponent<ClosingGuard>();
  engine::Object* parent = dialog.parent();
  if (!parent) return guard;
  engine::RectTransform* rect = engine::ui::CreateRect(parent, dialog.name() + "Closing");
  engine::ui::Stretch(rect);
  engine::Object& blocker = rect->gameObject();
  blocker.AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
  blocker.AddComponent<ClosingBlocker>();
  // One place after the dialog, so it covers the siblings drawn before it but not those drawn
  // later.
  blocker.SetSiblingIndex(dialog.GetSiblingIndex() + 1);
  blocker.SetActive(false);
  guard->blocker = &blocker;
  return guard;
}

void ClosingGuard::OnDisable() {
  // Only the dialog's own closing: a page hidden with its dialog open takes no touches anyway.
  engine::Object* parent = gameObject().parent();
  // activeSelf stays true when only a parent was hidden, so that case ends here.
  if (gameObject().activeSelf() || !parent || !parent->activeInHierarchy()) return;
  if (engine::Object* b = blocker.get()) b->SetActive(true);
}

void ClosingBlocker::Update() {
  m_shown += engine::Time::deltaTime();
  if (m_shown >= kSeconds) gameObject().SetActive(false);
}
