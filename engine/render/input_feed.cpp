/*
 * Passes each input event to the state that Input reports and, where the UI needs it, to
 * InputQueue. PointerButton records the press that PointerMove relies on to tell a drag from a
 * hover.
 */
#include "engine/render/input_feed.h"

#include <string>

namespace engine {

void InputFeed::PointerButton(Vector2 at, bool down) {
  s_pressed = down;
  Input::FeedPointer(at.x, at.y, down);
  InputQueue::PushPointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, at});
}

void InputFeed::PointerMove(Vector2 at) {
  Input::FeedPointer(at.x, at.y);
  if (s_pressed) InputQueue::PushPointer({PointerEvent::Type::Move, at});
}

void InputFeed::Key(KeyCode key, bool down) {
  if (key != KeyCode::None) Input::FeedKey(key, down);
  // Only presses edit text; a release has already updated the key state above.
  if (!down) return;
  if (key == KeyCode::Backspace) InputQueue::PushEditKey(EditKey::Backspace);
  if (key == KeyCode::Return || key == KeyCode::KeypadEnter) InputQueue::PushEditKey(EditKey::Enter);
}

void InputFeed::Wheel(Vector2 at, Vector2 scroll) {
  // Updates the pointer position without touching the pressed state.
  Input::FeedPointer(at.x, at.y);
  PointerEvent e{PointerEvent::Type::Scroll, at};
  e.scroll = scroll;
  InputQueue::PushPointer(e);
}

void InputFeed::Text(std::string_view utf8) {
  Input::FeedText(utf8);
  InputQueue::PushText(std::string(utf8));
}

}  // namespace engine
