// The phone's on-screen keyboard as this player draws it: digits and letters across the bottom of the
// screen, above the scene. Text fields open it when they are selected; the app can also open and close
// it itself (opening with an empty text and making it inactive at once closes any keyboard that is open).
// Keyboard-height listeners hear the height in pixels of the logical screen whenever it opens, closes
// (0) or changes with the screen size. Main thread only.
#pragma once
#include <functional>
#include <string>

#include "engine/runtime/event.h"

namespace engine {

class OnScreenKeyboard {
 public:
  // Height of the keyboard in reference units (1920 high screen); scaled to the screen when reported.
  static constexpr int kReferenceHeight = 700;

  // Default: digits and letters; NumberPad: the digits, delete and OK in a 3 by 4 grid (whole-number
  // fields); DecimalPad: the number pad with the decimal separator beside the 0 and OK below (decimal
  // fields).
  enum class Type { Default, NumberPad, DecimalPad };

  // Shows the keyboard of the given type (when shown already, switches to that type) and returns it.
  static OnScreenKeyboard* Open(const std::string& text = {}, Type type = Type::Default);
  // The keyboard manager's keyboard; always there (shown or not).
  static OnScreenKeyboard* Current();
  static bool visible();
  // Height in pixels of the logical screen; 0 while closed.
  static int height();
  // Keyboard-height listeners: Add(obj, &C::OnHeight) / Remove(obj, &C::OnHeight).
  static Event<int>& onHeightChanged();
  // Tells the keyboard the logical screen height (backends, each frame); reports a changed height.
  static void SetScreenHeight(int pixels);
  // The decimal pad's separator key: "." or "," as the current language writes decimals ("." until set).
  static void SetDecimalSeparator(std::string separator);
  // The same, found by `find` when it is first read (a language's locale data is slow to load and the
  // pad is seldom shown); replaced by the next Set call of either kind.
  static void SetDecimalSeparatorSource(std::function<std::string()> find);
  static const std::string& decimalSeparator();

  bool active() const { return visible(); }
  void SetActive(bool active);
  void Hide() { SetActive(false); }
  // The text it was opened with.
  const std::string& text() const { return m_text; }
  Type type() const { return m_type; }

 private:
  std::string m_text;
  Type m_type = Type::Default;
};

}  // namespace engine
