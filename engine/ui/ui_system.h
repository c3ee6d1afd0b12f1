// UiSystem: the UI toolkit's side of the frame. Each frame it fits every canvas to the screen, runs the
// automatic layout, shows the controls' states, hit-tests and delivers the input, and lists what to draw:
// the canvases (lower sortingOrder first, each in hierarchy order, children over parents), then the
// player's own layers above the scene (the on-screen keyboard and the platform notice). Backends call it
// through the FrameSource interface. Its Revision is UiRevision's: backends skip all of this on a frame
// in which nothing that could be laid out or drawn changed.
#pragma once
#include <vector>

#include "engine/render/frame_source.h"
#include "engine/ui/event_system.h"

namespace engine {

class Canvas;

class UiSystem : public FrameSource {
 public:
  static UiSystem& Instance();

  void Prepare(Scene& scene, int width, int height) override;
  void Build(Scene& scene, DrawList& out) override;
  void HandleInput(Scene& scene, int width, int height) override;
  // UiRevision, or 0 while a player overlay (keyboard, notice) shows: those draw from state of their own.
  uint64_t Revision() const override;

  // Layout passes (Prepare) and draw lists (Build) run so far, for tests of the unchanged frame.
  long layoutsRun() const { return m_layouts; }
  long drawListsBuilt() const { return m_builds; }

  // The graphics as last prepared, in drawing order (for hit tests and the automation driver).
  const std::vector<HitTarget>& hitTargets() const { return m_targets; }
  // Active root canvases in drawing order (refilled on each call; kept as a member so that an idle
  // frame allocates nothing).
  const std::vector<Canvas*>& Canvases(Scene& scene);
  int width() const { return m_width; }
  int height() const { return m_height; }

 private:
  UiSystem() = default;
  void Traverse(Scene& scene, DrawList* out, std::vector<HitTarget>* targets, bool applyStates);

  std::vector<HitTarget> m_targets;
  std::vector<Canvas*> m_canvases;
  int m_width = 1080, m_height = 1920;
  long m_layouts = 0, m_builds = 0;
};

}  // namespace engine
