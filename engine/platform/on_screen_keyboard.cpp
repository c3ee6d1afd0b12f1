/*
 * Holds the state of the single keyboard in file-level variables and tells listeners when its
 * height changes. Opening, hiding and resizing first update that state and then call Report, which
 * fires the event only if the height differs from the last one reported.
 */
#include "engine/platform/on_screen_keyboard.h"

#include <utility>

namespace engine {
namespace {
OnScreenKeyboard g_keyboard;
bool g_visible = false;
int g_screenHeight = 1920;
int g_reported = 0;
std::string g_decimalSeparator = ".";
std::function<std::string()> g_findDecimalSeparator;

// Multiplies before dividing, since 700 / 1920 would be 0 in integers. A 2400 pixel screen gives
// 700 * 2400 / 1920 = 875.
int ShownHeight() { return OnScreenKeyboard::kReferenceHeight * g_screenHeight / 1920; }

void Report() {
  int h = g_visible ? ShownHeight() : 0;
  if (h == g_reported) return;
  // Stored before the listeners run, so one that opens or closes the keyboard itself is compared
  // with the current height.
  g_reported = h;
  OnScreenKeyboard::onHeightChanged().Invoke(h);
}
}  // namespace

OnScreenKeyboard* OnScreenKeyboard::Open(const std::string& text, Type type) {
  g_keyboard.m_text = text;
  g_keyboard.m_type = type;
  g_visible = true;
  Report();
  return &g_keyboard;
}

OnScreenKeyboard* OnScreenKeyboard::Current() { return &g_keyboard; }
bool OnScreenKeyboard::visible() { return g_visible; }
int OnScreenKeyboard::height() { return g_visible ? ShownHeight() : 0; }

Event<int>& OnScreenKeyboard::onHeightChanged() {
  static Event<int> event;
  return event;
}

void OnScreenKeyboard::SetScreenHeight(int pixels) {
  if (pixels <= 0 || pixels == g_screenHeight) return;
  g_screenHeight = pixels;
  Report();
}

void OnScreenKeyboard::SetDecimalSeparator(std::string separator) {
  // A pending source must go, or the next read would overwrite the value set here.
  g_findDecimalSeparator = nullptr;
  g_decimalSeparator = std::move(separator);
}

void OnScreenKeyboard::SetDecimalSeparatorSource(std::function<std::string()> find) {
  g_findDecimalSeparator = std::move(find);
}

const std::string& OnScreenKeyboard::decimalSeparator() {
  // The source is emptied before it is called, so it runs once and its result is kept for later
  // reads.
  if (g_findDecimalSeparator) g_decimalSeparator = std::exchange(g_findDecimalSeparator, nullptr)();
  return g_decimalSeparator;
}

void OnScreenKeyboard::SetActive(bool active) {
  g_visible = active;
  Report();
}

}  // namespace engine
