// How the desktop window presents the app; the app fills it in (the player knows no app names).
#pragma once
#include <mutex>
#include <string>

namespace engine {

struct WindowOptions {
  // Until the app names the window otherwise (WindowTitle::Set); empty: the identity's windowTitle.
  std::string title;
  // The window's class on X11: the desktop entry's id, so that docks group the window under the
  // entry's icon. Empty: SDL's default.
  std::string windowClass;
  std::string iconFile;  // an SVG picture for the window's icon; empty: none
  // Where the window's size and place are remembered for the next start; empty: not remembered.
  std::string geometryFile;
};

// The window's title, changed while the app runs (a new language); the window takes it on its next
// frame. Set on the main thread; the window may read it while it opens on a thread of its own.
class WindowTitle {
 public:
  static void Set(std::string title) {
    std::lock_guard lock(s_mutex);
    if (title == s_title) return;
    s_title = std::move(title);
    ++s_revision;
  }
  static std::string Get() {
    std::lock_guard lock(s_mutex);
    return s_title;
  }
  static unsigned revision() {
    std::lock_guard lock(s_mutex);
    return s_revision;
  }

 private:
  static inline std::mutex s_mutex;
  static inline std::string s_title;
  static inline unsigned s_revision = 0;
};

}  // namespace engine
