// The backend without a display: lays the scene out on a logical screen of a fixed size (1080 x 1920
// by default) on each frame in which the source's revision moved (none of it otherwise) and, when
// drawing is on, draws every such frame that differs from the one before
// into an offscreen surface (or a given render target, e.g. the recording twin in tests). Screenshot()
// draws the current frame on demand, also when drawing is off (the cheap `--headless` mode).
#pragma once
#include <memory>
#include <optional>

#include "engine/render/backend.h"
#include "engine/render/frame_source.h"
#include "engine/render/render_target.h"

namespace engine {

class OffscreenBackend : public Backend {
 public:
  // `target` may be null: a software surface is made when first needed. Neither pointer is owned.
  OffscreenBackend(FrameSource* source, bool drawFrames, int width = 1080, int height = 1920,
                   RenderTarget* target = nullptr);
  ~OffscreenBackend() override;

  bool PumpEvents() override;
  void Render(Scene& scene) override;
  bool IsHeadless() const override { return true; }
  // False when the frame was neither laid out nor drawn anew (or, drawing, equalled the last one).
  bool lastFrameChanged() const override { return m_lastChanged; }

  std::optional<Picture> Screenshot(Scene& scene);
  // Frames actually drawn (frames equal to the previous one are not).
  int framesDrawn() const { return m_framesDrawn; }
  // Asks the loop to stop at the next PumpEvents (the automation driver's `quit`).
  void RequestQuit() { m_quit = true; }

 private:
  RenderTarget& Target();

  FrameSource* m_source;
  bool m_drawFrames;
  int m_width, m_height;
  RenderTarget* m_target;
  std::unique_ptr<SurfaceRenderTarget> m_ownTarget;
  DrawList m_last;
  DrawList m_current;
  bool m_hasLast = false;
  uint64_t m_revision = 0;  // the source's revision at the last Prepare (0: none)
  int m_framesDrawn = 0;
  bool m_quit = false;
  bool m_lastChanged = true;
};

}  // namespace engine
