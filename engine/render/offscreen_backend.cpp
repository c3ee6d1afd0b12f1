#include "engine/render/offscreen_backend.h"

#include "engine/render/screen.h"
#include "engine/scene/scene.h"

namespace engine {

std::optional<Picture> RenderOffscreen(FrameSource& source, Scene& scene, int width, int height) {
  SurfaceRenderTarget target(width, height);
  if (!target.ok()) return std::nullopt;
  DrawList list;
  source.Prepare(scene, width, height);
  source.Build(scene, list);
  list.width = width;
  list.height = height;
  target.Draw(list, 0, 0);
  return target.ReadPixels();
}

OffscreenBackend::OffscreenBackend(FrameSource* source, bool drawFrames, int width, int height, RenderTarget* target)
    : m_source(source), m_drawFrames(drawFrames), m_width(width), m_height(height), m_target(target) {
  Screen::SetSize(width, height);
}

OffscreenBackend::~OffscreenBackend() = default;

bool OffscreenBackend::PumpEvents() {
  Screen::SetSize(m_width, m_height);
  if (m_source && Scene::Current()) m_source->HandleInput(*Scene::Current(), m_width, m_height);
  return !m_quit;
}

RenderTarget& OffscreenBackend::Target() {
  if (m_target) return *m_target;
  if (!m_ownTarget) m_ownTarget = std::make_unique<SurfaceRenderTarget>(m_width, m_height);
  return *m_ownTarget;
}

void OffscreenBackend::Render(Scene& scene) {
  Screen::SetSize(m_width, m_height);
  m_lastChanged = true;
  if (!m_source) return;
  // Nothing that could be laid out or drawn changed since the last frame: it stands as it is. The
  // revision is taken before Prepare, so that what layout itself moves is laid out once more.
  const uint64_t revision = m_source->Revision();
  m_lastChanged = false;
  if (revision != 0 && revision == m_revision) return;
  m_revision = revision;
  m_source->Prepare(scene, m_width, m_height);
  m_lastChanged = true;
  if (!m_drawFrames) return;
  m_current.Clear();
  m_source->Build(scene, m_current);
  m_current.width = m_width;
  m_current.height = m_height;
  if (m_hasLast && m_current == m_last) {  // nothing changed: keep the last frame
    m_lastChanged = false;
    return;
  }
  Target().Draw(m_current, 0, 0);
  Target().Present();
  ++m_framesDrawn;
  std::swap(m_last, m_current);
  m_current.Clear();  // the frame before keeps no picture alive that nothing shows any more
  m_hasLast = true;
}

std::optional<Picture> OffscreenBackend::Screenshot(Scene& scene) {
  if (!m_source) return std::nullopt;
  return RenderOffscreen(*m_source, scene, m_width, m_height);
}

}  // namespace engine
