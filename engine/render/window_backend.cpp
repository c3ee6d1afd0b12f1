#include "engine/render/window_backend.h"

#include <SDL.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string_view>

#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/picture_tools.h"
#include "engine/platform/input.h"
#include "engine/render/input_feed.h"
#include "engine/render/renderer_choice.h"
#include "engine/render/screen.h"
#include "engine/platform/sdl_runtime.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    default: return KeyCode::None;
  }
}
}  // namespace

namespace {
// This SDL reads the window's class from the environment (newer ones also as a hint); one set by the
// user wins. Setting a variable that is already there changes nothing, so a WindowOpener sets it on its
// caller's thread first and the window's own call on the opening thread leaves the environment alone.
void UseWindowClass(const std::string& windowClass) {
  if (windowClass.empty()) return;
  for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
    ::setenv(name, windowClass.c_str(), 0);
    SDL_SetHint(name, ::getenv(name));
  }
}

// The SDL event type that only wakes the loop; registered once per process.
std::atomic<Uint32> g_wakeEvent{0};

void PushWake() {
  Uint32 type = g_wakeEvent.load();
  if (type == 0) return;
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);  // thread-safe; wakes SDL_WaitEventTimeout
}
}  // namespace

WindowBackend::WindowBackend(FrameSource* source, std::string title)
    : WindowBackend(source, WindowOptions{std::move(title), {}, {}, {}}) {}

WindowBackend::WindowBackend(FrameSource* source, WindowOptions options)
    : m_source(source), m_options(std::move(options)) {
  EnsureSdlQuitAtExit();
  UseWindowClass(m_options.windowClass);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The software renderer shows its frames through the window system's own framebuffer (shared memory
  // on X11); left to itself SDL would put a GL texture behind it and load GL after all.
  const RendererChoice choice = ChooseRenderer(CurrentRendererEnvironment());
  if (choice.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (std::lock_guard lock(SdlSubsystemMutex()); SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Debug::LogError(std::string("No window: ") + SDL_GetError());
    return;
  }
  // With no display at all SDL falls back to a video driver whose windows nobody sees; say so and let
  // the caller run without a window instead of showing frames into nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    Debug::LogError(std::string("No window: no display to open one on (SDL video driver \"") + driver +
                    "\"); set DISPLAY or WAYLAND_DISPLAY, or run with --headless");
    std::lock_guard lock(SdlSubsystemMutex());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return;
  }
  // Where it was last closed, if that still lies on a screen; else portrait at the reference aspect,
  // as tall as fits comfortably on the desktop (the usable bounds are in the same points as the window).
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const WindowSize size = InitialWindowSize(usable.w, usable.h, 960, Screen::kReferenceWidth, Screen::kReferenceHeight);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = size.width, h = size.height;
  if (!m_options.geometryFile.empty()) m_windowed = WindowGeometry::Load(m_options.geometryFile);
  if (m_windowed) {
    bool onScreen = false;
    const SDL_Rect saved{m_windowed->x, m_windowed->y, m_windowed->width, m_windowed->height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds, overlap;
      if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&saved, &bounds, &overlap)) onScreen = true;
    }
    if (onScreen) x = saved.x, y = saved.y;
    w = std::max(180, saved.w);
    h = std::max(320, saved.h);
  }
  const std::string title = WindowTitle::Get().empty() ? m_options.title : WindowTitle::Get();
  m_titleRevision = WindowTitle::revision();
  m_window = SDL_CreateWindow(title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_window) {
    Debug::LogError(std::string("No window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(m_window, 180, 320);
  if (!choice.software) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
  if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_renderer) {
    Debug::LogError(std::string("No renderer: ") + SDL_GetError());
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_renderer, &info);
  Debug::Log(std::string("Renderer: ") + (info.name ? info.name : "unknown") + " (" + choice.reason + ")");
  m_target = std::make_unique<SdlRenderTarget>(m_renderer);
  if (g_wakeEvent.load() == 0) {
    Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) g_wakeEvent.store(type);
  }
  MainThread::SetWakeHandler(&PushWake);
  m_box = ComputeLetterbox();
  Screen::SetSize(m_box.width, m_box.height);
  SDL_StartTextInput();
}

WindowBackend::~WindowBackend() {
  if (m_window) {
    MainThread::SetWakeHandler(nullptr);
    NoteGeometry();
    if (m_windowed && !m_options.geometryFile.empty()) m_windowed->Save(m_options.geometryFile);
  }
  m_target.reset();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_window || m_renderer) {
    std::lock_guard lock(SdlSubsystemMutex());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

Letterbox WindowBackend::ComputeLetterbox() const {
  int dw = 1, dh = 1;
  if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &dw, &dh);
  return FitLetterbox(dw, dh, Screen::kReferenceWidth, Screen::kReferenceHeight);
}

void WindowBackend::NoteGeometry() {
  if (!m_window || (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
    return;
  WindowGeometry g;
  SDL_GetWindowPosition(m_window, &g.x, &g.y);
  SDL_GetWindowSize(m_window, &g.width, &g.height);
  if (g.width > 0 && g.height > 0) m_windowed = g;
}

void WindowBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) NoteGeometry();
  if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Debug::LogWarning(std::string("Fullscreen not switched: ") + SDL_GetError());
  }
  m_needsRepaint = true;
}

void WindowBackend::SetIcon(const std::string& file) {
  // Through the shared cache: a caller that prepared it there had it drawn while SDL started.
  std::string error;
  PicturePtr icon = PictureCache::Shared().Get(IconKey(file), &error);
  if (!icon) {
    Debug::LogWarning("No window icon: " + error);
    return;
  }
  // The surface is only read: SDL_SetWindowIcon copies its pixels.
  auto* pixels = const_cast<uint8_t*>(icon->pixels().data());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon->width(), icon->height(), 32,
                                                            icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(m_window, surface);  // SDL copies the pixels
  SDL_FreeSurface(surface);
}

bool WindowBackend::PumpEvents() {
  if (!m_window) return false;
  bool open = true;
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(m_window, &ww, &wh);
  SDL_GetRendererOutputSize(m_renderer, &dw, &dh);
  const Vector2 perPoint(static_cast<float>(dw) / static_cast<float>(std::max(1, ww)),
                         static_cast<float>(dh) / static_cast<float>(std::max(1, wh)));
  // Window coordinates (top-left origin, window points) to world pixels of the logical screen.
  auto toWorld = [&](int x, int y) {
    return WindowToWorld(m_box, {static_cast<float>(x), static_cast<float>(y)}, perPoint);
  };
  if (WindowTitle::revision() != m_titleRevision) {
    m_titleRevision = WindowTitle::revision();
    SDL_SetWindowTitle(m_window, WindowTitle::Get().c_str());
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          m_box = ComputeLetterbox();
          Screen::SetSize(m_box.width, m_box.height);
          m_needsRepaint = true;
          NoteGeometry();
        } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
          NoteGeometry();
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          // Minimised by the user or by SendToBackground: the phone's app goes to the background.
          if (!m_inBackground) {
            m_inBackground = true;
            Application::NotifyPause(true);
          }
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
          m_needsRepaint = true;
          if (e.window.event == SDL_WINDOWEVENT_RESTORED && m_inBackground) {
            m_inBackground = false;
            Application::NotifyPause(false);
          }
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        InputFeed::PointerButton(toWorld(e.button.x, e.button.y), down);
        break;
      }
      case SDL_MOUSEMOTION: {
        InputFeed::PointerMove(toWorld(e.motion.x, e.motion.y));
        break;
      }
      case SDL_MOUSEWHEEL: {
        // One notch moves a list by a twelfth of the screen; a touchpad's scroll comes in fractions.
        float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy, dx = -dx;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        const float notch = static_cast<float>(m_box.height) / 12;
        InputFeed::Wheel(toWorld(mx, my), {-dx * notch, -dy * notch});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        InputFeed::Key(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_TEXTINPUT: InputFeed::Text(e.text.text); break;
      default: break;
    }
  }
  if (m_source && Scene::Current()) m_source->HandleInput(*Scene::Current(), m_box.width, m_box.height);
  return open;
}

bool WindowBackend::SendToBackground() {
  if (!m_window) return false;
  // The pause starts with the window system's report that the window is minimised (a display
  // without a window manager may never minimise it, and then nothing is paused).
  SDL_MinimizeWindow(m_window);
  return true;
}

void WindowBackend::Render(Scene& scene) {
  if (!m_window) return;
  Screen::SetSize(m_box.width, m_box.height);
  // Nothing that could be laid out or drawn changed, on a screen of the same size and not to be
  // repainted: the last frame stands, without layout or a draw list. The revision is taken before
  // Prepare, so that what layout itself moves is laid out once more.
  const uint64_t revision = m_source ? m_source->Revision() : 0;
  if (!m_needsRepaint && revision != 0 && revision == m_revision && m_box.width == m_revisionWidth &&
      m_box.height == m_revisionHeight) {
    m_lastChanged = false;
    return;
  }
  m_revision = revision;
  m_revisionWidth = m_box.width;
  m_revisionHeight = m_box.height;
  m_current.Clear();
  if (m_source) {
    m_source->Prepare(scene, m_box.width, m_box.height);
    m_source->Build(scene, m_current);
  }
  m_current.width = m_box.width;
  m_current.height = m_box.height;
  m_lastChanged = m_needsRepaint || m_current != m_last;
  if (!m_lastChanged) return;  // nothing changed: no draw, no present
  m_target->Draw(m_current, m_box.x, m_box.y);
  m_target->Present();
  if (++m_framesPresented == 1) {
    Debug::Log("First frame shown " + std::to_string(static_cast<int>(Time::SecondsSinceExec() * 1000)) +
               " ms after the start");
    // Only after the first frame: handing the window system the icon's pixels took about 2 ms, and
    // the window shows nothing of it before it is mapped.
    if (!m_options.iconFile.empty()) SetIcon(m_options.iconFile);
  }
  m_needsRepaint = false;
  std::swap(m_last, m_current);
  m_current.Clear();  // the frame before keeps no picture alive that nothing shows any more
}

Backend::Wait WindowBackend::WaitForEvents(double seconds) {
  if (!m_window) return Wait::Unsupported;
  // Whole milliseconds, rounded up so that a deadline is not missed by a hair (and not turned into a
  // busy loop of zero-length waits); an hour at most, after which the loop simply looks again. The
  // event stays queued for PumpEvents.
  double ms = std::clamp(std::ceil(seconds * 1000.0), 0.0, 3600.0 * 1000.0);
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1 ? Wait::Woken : Wait::TimedOut;
}

std::optional<Picture> WindowBackend::Screenshot(Scene& scene) {
  if (!m_source) return std::nullopt;
  return RenderOffscreen(*m_source, scene, m_box.width, m_box.height);
}

WindowOpener::WindowOpener(FrameSource* source, WindowOptions options) {
  m_cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (m_cLocale) m_previousLocale = ::uselocale(m_cLocale);
  UseWindowClass(options.windowClass);
  m_thread = std::thread([this, source, options = std::move(options)]() mutable {
    try {
      m_backend = std::make_unique<WindowBackend>(source, std::move(options));
    } catch (const std::exception& e) {
      Debug::LogError(std::string("No window: ") + e.what());
    }
    SDL_TLSCleanup();  // SDL's per-thread state (its error text) of a thread that SDL did not start
  });
}

WindowOpener::~WindowOpener() { Join(); }

void WindowOpener::Join() {
  if (m_thread.joinable()) m_thread.join();
  if (m_cLocale) {
    ::uselocale(m_previousLocale);
    ::freelocale(m_cLocale);
    m_cLocale = nullptr;
  }
}

std::unique_ptr<WindowBackend> WindowOpener::Take() {
  Join();
  return std::move(m_backend);
}

}  // namespace engine
