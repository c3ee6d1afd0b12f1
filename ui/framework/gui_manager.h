// GUIManager: the page switcher. It owns the shown page, listens to its OnChangePage, finds the asked
// page by name in its own subtree and slides it in horizontally while the shown page leaves; a page
// that asks for itself is replaced by a fresh copy of itself. A full-screen input blocker swallows
// touches during the slide. Before every change it runs the hook the scene gives it (the app asks for
// the bottom advert banner there). Whenever a page has come to rest it queues the preparation of the
// other pages' pictures for the frames at rest (PagePreparer).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/framework/animation_direction.h"
#include "ui/framework/page.h"

class GUIManager : public engine::ComponentT<GUIManager> {
 public:
  // Scene settings.
  engine::Ref<engine::Object> inputBlock;   // covers the screen, active only during a slide
  engine::Ref<engine::Object> pagesHolder;  // where pages and copies of pages live
  engine::Ref<Page> startPage;
  int32_t animationSpeed = 2;  // screen widths per second
  // Runs at the start of every ChangePage, before anything moves; empty: nothing.
  std::function<void()> beforePageChange;

  // State.
  engine::Ref<Page> currentPage;
  engine::Ref<Page> nextPage;
  bool animate = false;
  engine::Vector2 nextPageDestination;
  engine::Vector2 currentPageDestination;
  int32_t screenWidth = 0;

  // The handler attached to the shown page's OnChangePage.
  void ChangePage(std::string pageName, AnimationDirection animationDirection);
  void PrepareForAnimation(AnimationDirection animationDirection);
  void Animate();
  // Every object of this switcher's subtree (itself and inactive objects included, depth-first in
  // hierarchy order) named exactly `name`. Objects already being destroyed are left out.
  std::vector<engine::Object*> FindChildObjects(std::string_view name) const;
  // The first of FindChildObjects(name), or nullptr.
  engine::Object* FindPage(std::string_view name) const;
  // Retires the shown page: destroyed when a copy of it replaced it, deactivated otherwise.
  void DisablePage();
  void AssignEvents();
  void UnassignEvents();

  void VisitRefs(engine::RefVisitor& v) override {
    v(inputBlock);
    v(pagesHolder);
    v(startPage);
    v(currentPage);
    v(nextPage);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  void EndSlideWithoutPage();
};
