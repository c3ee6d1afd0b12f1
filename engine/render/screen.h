// The logical screen the scene is drawn on: the letter-boxed part of the window (reference aspect
// 1080 x 1920), or the offscreen surface. Backends set it; the UI and the app read it.
#pragma once
#include <atomic>

namespace engine {

class Screen {
 public:
  static int width() { return s_width.load(std::memory_order_relaxed); }
  static int height() { return s_height.load(std::memory_order_relaxed); }
  static void SetSize(int width, int height) {
    s_width.store(width > 0 ? width : 1, std::memory_order_relaxed);
    s_height.store(height > 0 ? height : 1, std::memory_order_relaxed);
  }
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

 private:
  // Atomic: a window opening on its own thread sets them while the scene is built.
  static inline std::atomic<int> s_width = kReferenceWidth;
  static inline std::atomic<int> s_height = kReferenceHeight;
};

}  // namespace engine
