/*
 * Lifts a page's content by the amount the keyboard overlaps the selected input field, then
 * restores the saved local position. Awake saves that position, OnEnable and OnDisable attach and
 * detach the two event handlers, and the keyboard handler picks ScrollUp or ScrollBack by the
 * reported height. A raise adds to the current position while ScrollBack sets an absolute one, so
 * a single ScrollBack undoes several raises.
 */
#include "ui/framework/page_scroller.h"

#include "engine/platform/on_screen_keyboard.h"
#include "engine/ui/event_system.h"

void PageScroller::Awake() {
  if (engine::RectTransform* content = _pageContent.get()) _pageLocalPos = content->localPosition();
}

void PageScroller::OnEnable() {
  if (Page* page = _page.get()) page->OnChangePage.Add(this, &PageScroller::OnChangePageHandler);
  engine::OnScreenKeyboard::onHeightChanged().Add(this, &PageScroller::OnKeyboardGeightChangedHandler);
}

void PageScroller::OnDisable() {
  if (Page* page = _page.get()) page->OnChangePage.Remove(this, &PageScroller::OnChangePageHandler);
  engine::OnScreenKeyboard::onHeightChanged().Remove(this, &PageScroller::OnKeyboardGeightChangedHandler);
}

void PageScroller::OnKeyboardGeightChangedHandler(int keyboardHeight) {
  if (keyboardHeight <= 0) {
    ScrollBack();
  } else {
    ScrollUp(keyboardHeight);
  }
}

void PageScroller::OnChangePageHandler(std::string, AnimationDirection) { ScrollBack(); }

void PageScroller::OnEndEditHandler(std::string, engine::InputField::EndEditReason) { ScrollBack(); }

void PageScroller::ScrollBack() {
  if (engine::RectTransform* content = _pageContent.get()) content->SetLocalPosition(_pageLocalPos);
}

// The local position is read back after the world move, so it already contains worldBy when
// localBy is added in the parent's units.
void PageScroller::Raise(float worldBy, float localBy) {
  engine::RectTransform* content = _pageContent.get();
  if (!content) return;
  engine::Vector3 world = content->position();
  world.y += worldBy;
  content->SetPosition(world);
  engine::Vector3 local = content->localPosition();
  local.y += localBy;
  content->SetLocalPosition(local);
}

void PageScroller::ScrollUp(int keyboardHeight) {
  engine::Object* selected = engine::EventSystem::currentSelectedGameObject();
  if (!selected || !selected->GetComponent<engine::InputField>()) return;
  const float height = static_cast<float>(keyboardHeight);

  engine::RectTransform* overlay = nullptr;
  for (engine::RectTransform* front : engine::InputField::ActiveFrontRenderers()) {
    if (front && front->gameObject().activeInHierarchy()) {
      overlay = front;
      break;
    }
  }
  if (overlay) {
    const float oy = overlay->position().y;
    // With a keyboard of 600 and an offset of 1, an overlay at y 601 stays put, while one at 200
    // rises by 401 plus half its height.
    if (oy - _additionalOffset >= height) return;  // the edited text is visible
    Raise(height - oy + _additionalOffset, overlay->rect().height / 2.0f);
    return;
  }

  engine::RectTransform* input = selected->GetComponent<engine::RectTransform>();
  if (!input) return;
  const float sy = input->position().y;
  // Here the offset enters only the amount: a field at 600 over a keyboard of 600 stays, one at
  // 599 rises by 2 plus half its height.
  if (sy >= height) return;
  Raise(height - sy + _additionalOffset, input->rect().height / 2.0f);
}
