// The backend with a window: a portrait, resizable SDL window in which the scene is drawn letter-boxed
// at the reference aspect (1080 x 1920). The mouse acts as a single touch; keys go to engine::Input
// (Escape is the phone's back key); typed text and editing keys go to the UI. A frame at the same source
// revision and window size as the last is not laid out, listed, drawn or presented; one whose draw list
// equals the previous one is neither drawn nor presented; a window that needs repainting is drawn.
// F11 toggles fullscreen. The window opens where it was last closed (WindowOptions::geometryFile), else
// at a size that fits the screen, with the app's title, icon and window class.
#pragma once
#include <locale.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/backend.h"
#include "engine/render/picture_cache.h"
#include "engine/render/frame_source.h"
#include "engine/render/letterbox.h"
#include "engine/platform/window_geometry.h"
#include "engine/render/window_options.h"
#include "engine/render/render_target.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class WindowBackend : public Backend {
 public:
  WindowBackend(FrameSource* source, std::string title);
  WindowBackend(FrameSource* source, WindowOptions options);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // False when no window could be made (no display); the reason was logged.
  bool ok() const { return m_window != nullptr; }
  bool PumpEvents() override;
  void Render(Scene& scene) override;
  bool IsHeadless() const override { return false; }
  // SDL's own wait: the window system's events, or the wake-up that MainThread::Post sends.
  Wait WaitForEvents(double seconds) override;
  bool lastFrameChanged() const override { return m_lastChanged; }
  // Minimises the window; the app is paused until the window is restored.
  bool SendToBackground() override;

  // The window icon's picture in the shared PictureCache (WindowOptions::iconFile, drawn at 256 x 256):
  // prepared ahead, it is drawn while SDL starts. It is set once the first frame is shown.
  static PictureCache::Key IconKey(const std::string& iconFile) { return {iconFile, 256, 256}; }

  std::optional<Picture> Screenshot(Scene& scene);
  int framesPresented() const { return m_framesPresented; }
  SDL_Window* sdlWindow() const { return m_window; }

 private:
  Letterbox ComputeLetterbox() const;
  void ToggleFullscreen();
  void NoteGeometry();  // remembers the windowed size and place (not while fullscreen)
  void SetIcon(const std::string& file);

  FrameSource* m_source;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<SdlRenderTarget> m_target;
  Letterbox m_box;
  DrawList m_last, m_current;
  bool m_needsRepaint = true;
  // The source's revision and the screen size at the last Prepare (revision 0: none).
  uint64_t m_revision = 0;
  int m_revisionWidth = 0, m_revisionHeight = 0;
  int m_framesPresented = 0;
  bool m_lastChanged = true;
  bool m_inBackground = false;  // minimised: paused until restored
  WindowOptions m_options;
  std::optional<WindowGeometry> m_windowed;  // the last windowed size and place
  unsigned m_titleRevision = 0;
};

// Opens a WindowBackend on a thread of its own while the caller goes on (the player builds the scene
// meanwhile): on X11, SDL's video start (the server's connection, the input method and its compose
// table) and the window take 15 ms or more. Take() waits for it; nothing else may use SDL's video until
// then. While SDL starts the input method it switches the process's C locale to the user's for a
// moment: the calling thread keeps the "C" locale until Take(), so that the numbers it formats and
// parses meanwhile (pictures, files) are not written with a decimal comma.
class WindowOpener {
 public:
  WindowOpener(FrameSource* source, WindowOptions options);
  ~WindowOpener();  // waits; a window not taken is closed
  WindowOpener(const WindowOpener&) = delete;
  WindowOpener& operator=(const WindowOpener&) = delete;

  // The backend once it is open (check ok()); null after the first call. On the thread that made the
  // opener.
  std::unique_ptr<WindowBackend> Take();

 private:
  void Join();

  std::unique_ptr<WindowBackend> m_backend;
  std::thread m_thread;
  locale_t m_cLocale = nullptr;
  locale_t m_previousLocale = nullptr;
};

}  // namespace engine
