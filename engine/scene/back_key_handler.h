// BackKeyHandler: a component that answers the phone's back key (Escape) before the rest of the scene
// reads it. When the key was released in a frame, the scene asks the active and enabled handlers,
// top-most first (later roots before earlier ones, later siblings before earlier ones, children before
// their parent: the reverse of drawing order within a canvas), right after the frame's starts and
// before any update. The first handler that answers uses the key up for the frame (Input::UseKey), so
// that a dialog answering it leaves the page beneath unaware of it.
#pragma once

namespace engine {

class BackKeyHandler {
 public:
  virtual ~BackKeyHandler() = default;
  // The back key was released this frame; true: answered, no one else sees it in this frame.
  virtual bool OnBackKey() = 0;
};

}  // namespace engine
