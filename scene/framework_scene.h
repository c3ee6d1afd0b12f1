// The screen framework's part of the app's scene: the page switcher with its page holder and the
// full-screen input blocker. Page builders add their pages with AddPageObject; the main menu's builder
// makes its page the start page.
#pragma once
#include <string>

class GUIManager;

namespace engine {
class Object;
}

namespace app {

struct ScreenFramework {
  GUIManager* manager = nullptr;
  engine::Object* pagesHolder = nullptr;
  engine::Object* inputBlock = nullptr;
};

// Slide speed of the app's pages, in screen widths per second.
inline constexpr int kPageSlideSpeed = 3;

// Adds "GUI" (the GUIManager, filling `canvas`) holding "Pages" and, drawn over them, "InputBlock".
// Pages go first under "Pages"; objects that must stay drawn over a page copied by the switcher (its
// dialogs and overlays, six of them) follow the pages there.
ScreenFramework AddScreenFramework(engine::Object& canvas, int animationSpeed = kPageSlideSpeed);
// A full-screen page object named `name`, appended under the holder (add pages before the overlays).
// Only the start page is active; the caller adds the Page component and, for the start page, sets it
// as manager->startPage.
engine::Object* AddPageObject(const ScreenFramework& framework, const std::string& name, bool isStart);

}  // namespace app
