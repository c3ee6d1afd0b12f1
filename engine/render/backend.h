// The seam between the frame loop and whatever shows the frames: a window, an offscreen surface, or
// nothing at all (headless tests). The loop asks the backend for input once per frame, then to draw.
#pragma once

namespace engine {

class Scene;

class Backend {
 public:
  virtual ~Backend() = default;
  // Reads pending window and input events and feeds them to engine::Input. Returns false when the
  // user closed the window (the loop then stops).
  virtual bool PumpEvents() = 0;
  // Draws the scene (and any overlays) for this frame. May skip work when nothing changed.
  virtual void Render(Scene& scene) = 0;
  // True for backends without a window: the loop then uses the fixed frame step.
  virtual bool IsHeadless() const = 0;
  enum class Wait { Unsupported, TimedOut, Woken };
  // Blocks until an input or window event arrives, work is posted to the main thread, or `seconds`
  // pass; the loop calls it instead of ticking when the scene is at rest. Unsupported: this backend
  // cannot wait (the loop then paces as usual).
  virtual Wait WaitForEvents(double /*seconds*/) { return Wait::Unsupported; }
  // Whether the last Render showed a frame that differs from the one before (or had to repaint).
  virtual bool lastFrameChanged() const { return true; }
  // Puts the app away as a phone sends it to the background (a window is minimised); false when there
  // is nothing to put away. Coming back (the window restored) is reported through
  // Application::NotifyPause(false).
  virtual bool SendToBackground() { return false; }
};

// A backend that shows nothing and reads no input; used by tests and by `--headless` until a real
// offscreen renderer is attached.
class NullBackend : public Backend {
 public:
  bool PumpEvents() override { return true; }
  void Render(Scene&) override {}
  bool IsHeadless() const override { return true; }
};

}  // namespace engine
