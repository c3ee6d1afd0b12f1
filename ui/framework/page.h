// Page: the base of every full screen of the app. A page asks to be replaced by firing OnChangePage
// with the target page's name; the page switcher (GUIManager) is the listener that performs the
// change. While it is the shown page and no slide runs (isLoaded), the phone's back key released in a
// frame calls its BackBtn(). Concrete pages derive from engine::ComponentT<TheirPage, Page>; pages
// that extend the per-frame step call Page::Update() from theirs.
#pragma once
#include <string>

#include "engine/runtime/event.h"
#include "engine/scene/component.h"
#include "ui/framework/animation_direction.h"

class Page : public engine::Component {
 public:
  using ChangePageHandler = void(std::string pageName, AnimationDirection animationDirection);

  engine::Event<std::string, AnimationDirection> OnChangePage;
  std::string previousPage;  // the page shown before this one (set by the switcher on every change)
  bool isLoaded = false;     // shown and not sliding; gates the back key

  // Fires OnChangePage; does nothing without handlers.
  void ChangePage(const std::string& pageName, AnimationDirection animationDirection);
  // Removes every handler of OnChangePage.
  void RemoveAllEvents();
  void SetPreviousPage(std::string page) { previousPage = std::move(page); }

  // What the back key does on this page.
  virtual void BackBtn() = 0;

 protected:
  Page() = default;
  Page(const Page& other) = default;

  // On Android, the back key released this frame while the page is loaded calls BackBtn().
  void Update() override;
};
