/*
 * Turns a number key into a press of an answer button. The key gives a position, Collect gathers
 * the eligible buttons with their rectangles, ReadingOrder turns the rectangles into a list of
 * indices, and the chosen object is pressed through KeyNavigation. A number beyond the buttons
 * found returns before the key is used up.
 */
#include "ui/practice/answer_keys.h"

#include <vector>

#include "engine/platform/input.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/rect_transform.h"

namespace practice {
namespace {

// Both vectors grow together, because the order computed from rects is used to index buttons. An
// inactive object ends the descent, so its whole subtree is left out.
void Collect(engine::Object& o, std::vector<engine::Object*>& buttons, std::vector<engine::Rect>& rects) {
  if (!o.activeSelf()) return;
  if (auto* b = o.GetComponent<engine::Button>(); b && b->isActiveAndEnabled() && b->IsInteractable()) {
    if (auto* rt = o.GetComponent<engine::RectTransform>()) {
      const engine::Rect r = rt->worldRect();
      const engine::Vector2 c = r.center();
      if (c.x >= 0 && c.x < static_cast<float>(engine::Screen::width()) && c.y >= 0 &&
          c.y < static_cast<float>(engine::Screen::height())) {
        buttons.push_back(&o);
        rects.push_back(r);
      }
    }
    return;  // an answer's own children are its face and label
  }
  for (engine::Object* c : o.children()) Collect(*c, buttons, rects);
}

}  // namespace

void AnswerByNumberKey(engine::Object* panel) {
  using engine::Input;
  using engine::KeyCode;
  if (!panel || !panel->activeInHierarchy()) return;
  int number = 0;
  // Stops at the lowest number found: 2 and 3 pressed in one frame give 2.
  for (int n = 1; n <= 4 && !number; ++n) {
    if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + n)) ||
        Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + n))) {
      number = n;
    }
  }
  if (!number) return;
  std::vector<engine::Object*> buttons;
  std::vector<engine::Rect> rects;
  Collect(*panel, buttons, rects);
  const std::vector<size_t> order = engine::KeyNavigation::ReadingOrder(rects, engine::KeyNavigation::rightToLeft());
  if (static_cast<size_t>(number) > order.size()) return;
  // With the order {1, 0, 2}, key 1 reads order[0] = 1 and so picks buttons[1].
  engine::Object* answer = buttons[order[static_cast<size_t>(number) - 1]];
  // Both variants of the key are used up, whichever was hit, before the press runs.
  Input::UseKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + number));
  Input::UseKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + number));
  engine::KeyNavigation::Press(*answer);
}

}  // namespace practice
