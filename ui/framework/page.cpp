#include "ui/framework/page.h"

#include "engine/platform/application.h"
#include "engine/platform/input.h"

void Page::ChangePage(const std::string& pageName, AnimationDirection animationDirection) {
  if (OnChangePage.Empty()) return;
  // A copy: a handler may rename or destroy the object whose name was passed.
  OnChangePage.Invoke(std::string(pageName), animationDirection);
}

void Page::RemoveAllEvents() { OnChangePage.Clear(); }

void Page::Update() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && isLoaded) BackBtn();
}
