// The share sheet of this machine: sharing a text puts it on the clipboard (when a display is there)
// and shows a short notice over the scene for a few seconds. The last shared text is kept for tests
// and the automation driver.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class ShareSheet {
 public:
  static void ShareText(std::string_view text);
  static const std::string& lastSharedText();
  static void ClearForTests();
};

// A short message drawn by the player above the scene (like a phone's toast), shown for `seconds` of
// frame time. Showing another replaces it.
class PlatformNotice {
 public:
  static void Show(std::string text, float seconds = 2.5f);
  // The text showing now, or empty; advanced by the UI's frame step with the frame time.
  static const std::string& current();
  static void Advance(float deltaTime);
  static void Clear();
};

}  // namespace engine
