// The player's own layers above the scene: the on-screen keyboard (when open) and the platform notice
// (share sheet confirmations). The keyboard takes the presses that land on it and types into the text
// field being edited through the UI's input queue, as a physical keyboard would.
#pragma once
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/input_queue.h"

namespace engine {

class PlayerOverlays {
 public:
  struct Key {
    std::string label;
    Rect rect;  // world pixels
    enum class Kind { Character, Backspace, Enter, Space } kind = Kind::Character;
  };
  // The keys for a logical screen of the given size (empty while the keyboard is closed).
  static std::vector<Key> KeyboardKeys(int width, int height);
  static void Draw(DrawList& out, int width, int height);
  // Takes pointer events that land on the open keyboard; returns whether it took the event.
  static bool HandlePointer(const PointerEvent& e);
};

}  // namespace engine
