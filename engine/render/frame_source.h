// What a backend asks of the scene's UI each frame: deliver the input it read, lay the UI out for the
// logical screen size, then list what to draw. The UI toolkit implements it (engine::UiFrameSource); a backend without one draws an
// empty screen.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/render/draw_list.h"

namespace engine {

class Scene;

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual void Prepare(Scene& scene, int width, int height) = 0;
  virtual void Build(Scene& scene, DrawList& out) = 0;
  // Called by the backend after it has read the frame's input: hit-tests and delivers it.
  virtual void HandleInput(Scene& scene, int width, int height) = 0;
  // A number that moves whenever what Prepare and Build would give may have changed. A backend that
  // prepared the same size at the same revision may keep its last frame without preparing or
  // building. 0: unknown (prepare and build every frame).
  virtual uint64_t Revision() const { return 0; }
};

// Lays out and draws the scene into a fresh offscreen surface of width x height and returns its pixels.
std::optional<Picture> RenderOffscreen(FrameSource& source, Scene& scene, int width, int height);

}  // namespace engine
