// The logical screen the scene is drawn on: the letter-boxed part of the window (reference aspect
// 1080 x 1920), or the offscreen surface. Backends set it; the UI and the app read it.
#pragma once

namespace engine {

class Screen {
 public:
  static int width() { return s_width; }
  static int height() { return s_height; }
  static void SetSize(int width, int height) {
    s_width = width > 0 ? width : 1;
    s_height = height > 0 ? height : 1;
  }
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

 private:
  static inline int s_width = kReferenceWidth;
  static inline int s_height = kReferenceHeight;
};

}  // namespace engine
