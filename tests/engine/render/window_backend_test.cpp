// The window backend on a virtual display (Xvfb, started by the test; skipped when it is not installed):
// letter-boxing, the mouse as touch, Escape as the back key, and idle frames not presented again.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/player/player.h"
#include "engine/render/screen.h"
#include "engine/render/window_backend.h"
#include "engine/player/frame_loop.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "tests/support/temp_dir.h"

extern char** environ;

// SDL's video start-up on X11 connects to D-Bus and loads X libraries; some of their small allocations
// outlive the unloading of those libraries at exit and show up as leaks without a usable stack. This
// program holds only the window test, so leak reports do not fail it; the UI code it drives is
// leak-checked in test_engine_ui.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "exitcode=0"; }

using namespace engine;

namespace {

class VirtualDisplay {
 public:
  // Xvfb picks a free display itself and writes its number to a pipe once it accepts clients, so two
  // test programs never share one and nothing polls for a socket. -noreset keeps the server from
  // resetting when the last window closes: a window opened during a reset finds no display.
  VirtualDisplay() {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    const char* argv[] = {"Xvfb", "-displayfd",   "3",         "-noreset", "-screen",
                          "0",    "1280x1024x24", "-nolisten", "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);  // before the dup: the read end may be fd 3
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    if (posix_spawn(&m_pid, "/usr/bin/Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (m_pid && poll(&ready, 1, 10000) > 0) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (m_pid && !number.empty()) {
      m_ok = true;
      setenv("DISPLAY", (":" + number).c_str(), 1);
    }
  }
  ~VirtualDisplay() {
    if (m_pid) {
      kill(m_pid, SIGTERM);
      int status = 0;
      waitpid(m_pid, &status, 0);
    }
  }
  bool ok() const { return m_ok; }

 private:
  pid_t m_pid = 0;
  bool m_ok = false;
};

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.windowID = 0;
  SDL_PushEvent(&e);
}

TEST(WindowBackendTest, LetterBoxesMapsTheMouseAndPresentsOnlyChangedFrames) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
  EventSystem::Reset();
  Scene scene;
  Image* img = nullptr;
  int clicks = 0;
  scene.Load([&](Scene& s) {
    Object* canvas = ui::CreateCanvas(s);
    img = ui::CreateImage(canvas, "Back", Color(0.2f, 0.4f, 0.8f));
    ui::Stretch(img->rectTransform());
    Button* b = ui::CreateButton(canvas, "B", "B", {200, 200});
    b->onClick.AddListener([&] { ++clicks; });
  });
  {
    // The software renderer: GL drivers loaded for an accelerated one keep allocations past exit.
    setenv("TT_RENDERER", "software", 1);
    LogCapture log;
    WindowBackend window(&UiSystem::Instance(), "test");
    ASSERT_TRUE(window.ok());
    EXPECT_TRUE(log.Contains("Renderer: software (TT_RENDERER=software)"));
    FrameLoop loop(scene, window);
    SDL_Window* w = window.sdlWindow();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 1000, 960);  // wider than 9:16: bars left and right
    for (int i = 0; i < 5; ++i) loop.RunFrame(FrameLoop::kFixedStep);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    ASSERT_EQ(wh, 960) << "the virtual display did not take the size";
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::width(), 540);
    int presented = window.framesPresented();
    for (int i = 0; i < 10; ++i) loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_EQ(window.framesPresented(), presented);  // nothing changed: nothing presented
    EXPECT_FALSE(window.lastFrameChanged());
    // At rest the loop blocks in the event wait; work posted by another thread wakes it long before the
    // wait's end.
    {
      auto start = std::chrono::steady_clock::now();
      std::thread worker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        MainThread::Post([] {});
      });
      EXPECT_EQ(window.WaitForEvents(60), Backend::Wait::Woken);
      worker.join();
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
      MainThread::Drain();
    }
    img->color = Color(0.8f, 0.4f, 0.2f);
    loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_EQ(window.framesPresented(), presented + 1);

    // The screen's centre is at the window's centre; a press on the bars hits nothing.
    PushMouse(SDL_MOUSEBUTTONDOWN, ww / 2, 480);
    PushMouse(SDL_MOUSEBUTTONUP, ww / 2, 480);
    loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_EQ(clicks, 1);
    PushMouse(SDL_MOUSEBUTTONDOWN, 20, 480);
    PushMouse(SDL_MOUSEBUTTONUP, 20, 480);
    loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_EQ(clicks, 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  }
  Screen::SetSize(1080, 1920);
}

// The window opens where it was last closed (a damaged file is ignored), F11 toggles fullscreen, the
// title follows WindowTitle, and the class is the one asked for.
TEST(WindowBackendTest, RemembersItsGeometryTogglesFullscreenAndFollowsItsTitle) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
  setenv("TT_RENDERER", "software", 1);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tt_window_" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  Scene scene;
  scene.Load([](Scene& s) { ui::CreateCanvas(s); });
  auto open = [&] {
    return std::make_unique<WindowBackend>(&UiSystem::Instance(),
                                           WindowOptions{"Times Tables", "com.example.test", "", file.string()});
  };
  {
    // Opened on a thread of its own, as the player does, with the same look.
    WindowOpener opening(&UiSystem::Instance(), WindowOptions{"Times Tables", "com.example.test", "", file.string()});
    std::unique_ptr<WindowBackend> window = opening.Take();
    ASSERT_TRUE(window && window->ok());
    EXPECT_EQ(opening.Take(), nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    EXPECT_LE(h, 1024 * 9 / 10);  // fits the 1280 x 1024 screen
    EXPECT_STREQ(SDL_GetWindowTitle(window->sdlWindow()), "Times Tables");
    EXPECT_STREQ(getenv("SDL_VIDEO_X11_WMCLASS"), "com.example.test");
    FrameLoop loop(scene, *window);
    SDL_SetWindowSize(window->sdlWindow(), 400, 700);
    for (int i = 0; i < 5; ++i) loop.RunFrame(FrameLoop::kFixedStep);
    WindowTitle::Set("Einmaleins");
    loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_STREQ(SDL_GetWindowTitle(window->sdlWindow()), "Einmaleins");

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&key);
    for (int i = 0; i < 5; ++i) loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN);
  }  // closed in fullscreen: the windowed size is the one remembered
  std::optional<WindowGeometry> saved = WindowGeometry::Load(file.string());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 400);
  EXPECT_EQ(saved->height, 700);
  {
    auto window = open();
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 700);
    EXPECT_STREQ(SDL_GetWindowTitle(window->sdlWindow()), "Einmaleins");  // the latest title
  }
  std::ofstream(file) << "{\"x\": 1, \"width\": ";  // damaged: the default size again
  {
    auto window = open();
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    EXPECT_NE(h, 700);
    EXPECT_LE(h, 1024 * 9 / 10);
  }
  std::filesystem::remove(file);
  WindowTitle::Set("");
  Screen::SetSize(1080, 1920);
}

// Records the screen that the scene's objects wake on.
class ScreenAtAwake : public ComponentT<ScreenAtAwake> {
 public:
  static inline int width = 0, height = 0;
  void Awake() override {
    width = Screen::width();
    height = Screen::height();
  }
};

// The player opens its window on a thread of its own while the scene is built, and the scene's objects
// wake once it is there: on the window's screen (a 518 x 921 window on this display), not on the
// reference screen the scene is built for.
TEST(WindowBackendTest, ThePlayerBuildsTheSceneWhileTheWindowOpensAndWakesItOnTheWindowsScreen) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
  setenv("TT_RENDERER", "software", 1);
  testutil::TempDir dir;
  ASSERT_EQ(setenv("XDG_DATA_HOME", dir.path().c_str(), 1), 0);
  ASSERT_EQ(setenv("XDG_CACHE_HOME", dir.path().c_str(), 1), 0);
  Application::SetPersistentDataPath("");
  PlayerOptions options;
  options.identity.identifier = "org.example.window-test";
  options.frames = 2;
  options.fast = true;
  ScreenAtAwake::width = ScreenAtAwake::height = 0;
  const int status = RunPlayer(options, [](Scene& s) { ui::CreateCanvas(s)->AddComponent<ScreenAtAwake>(); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ScreenAtAwake::width, Screen::width());
  EXPECT_EQ(ScreenAtAwake::height, Screen::height());
  EXPECT_EQ(ScreenAtAwake::height, 920);  // 518 x 921 letter-boxed at 9:16
  unsetenv("XDG_CACHE_HOME");
  Screen::SetSize(1080, 1920);
}

}  // namespace
