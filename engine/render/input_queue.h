// Pointer and text input waiting to be handled by the UI's event system. Backends (and the automation
// driver, which feeds synthetic input through the same path) push; the event system takes everything
// once per frame. The mouse stands for a single touch. Main thread only.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/render/geometry.h"

namespace engine {

struct PointerEvent {
  enum class Type { Down, Up, Move, Scroll };
  Type type = Type::Down;
  Vector2 position;      // world pixels: from the bottom-left of the logical screen, y up
  Vector2 scroll{0, 0};  // Scroll: how far the content under the pointer moves, world pixels (y up)
};

// Editing keys delivered to the text field being edited.
enum class EditKey { Backspace, Enter };

class InputQueue {
 public:
  static void PushPointer(PointerEvent e) { s_pointer.push_back(e); }
  static void PushText(std::string utf8) { s_text += utf8; }
  static void PushEditKey(EditKey k) { s_editKeys.push_back(k); }
  static std::vector<PointerEvent> TakePointer() { return std::exchange(s_pointer, {}); }
  static std::string TakeText() { return std::exchange(s_text, {}); }
  static std::vector<EditKey> TakeEditKeys() { return std::exchange(s_editKeys, {}); }
  static bool HasPending() { return !s_pointer.empty() || !s_text.empty() || !s_editKeys.empty(); }
  static void Clear() {
    s_pointer.clear();
    s_text.clear();
    s_editKeys.clear();
  }

 private:
  static inline std::vector<PointerEvent> s_pointer;
  static inline std::string s_text;
  static inline std::vector<EditKey> s_editKeys;
};

}  // namespace engine
