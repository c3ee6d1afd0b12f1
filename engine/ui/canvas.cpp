/*
 * Works out a canvas's scale factor from its scaler and sizes its RectTransform so that, once
 * scaled, it covers the screen.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float CanvasScaler::ScaleFor(int width, int height) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
  float logW = std::log2(static_cast<float>(width) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(height) / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight.value(), 0.f, 1.f);
  // With a 1080 x 1920 reference, a 2160 x 1920 screen and m = 0.5, logW is 1 and logH 0, so the
  // result is 2^0.5, about 1.41; mixing the plain ratios would give 1.5.
  return std::pow(2.f, logW + (logH - logW) * m);
}

void Canvas::Awake() { FitToScreen(Screen::width(), Screen::height()); }

void Canvas::FitToScreen(int width, int height) {
  auto* scaler = GetComponent<CanvasScaler>();
  m_scaleFactor = scaler ? scaler->ScaleFor(width, height) : 1.f;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {width / 2.f, height / 2.f};
  rt->sizeDelta = {width / m_scaleFactor, height / m_scaleFactor};
  rt->localScale = {m_scaleFactor, m_scaleFactor, 1};
}

}  // namespace engine
