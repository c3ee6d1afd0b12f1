/*
 * Builds the object tree the page switcher works on and hands its parts back in a ScreenFramework,
 * which AddPageObject then needs to find the page holder. The blocker is created after the page
 * holder, and this order puts it over the pages.
 */
#include "scene/framework_scene.h"

#include "engine/render/color.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "ui/framework/gui_manager.h"

namespace app {

namespace {
engine::RectTransform* FullScreen(engine::Object* parent, const std::string& name) {
  engine::RectTransform* rt = engine::ui::CreateRect(parent, name);
  engine::ui::Stretch(rt);
  return rt;
}
}  // namespace

ScreenFramework AddScreenFramework(engine::Object& canvas, int animationSpeed) {
  ScreenFramework f;
  engine::Object* gui = &FullScreen(&canvas, "GUI")->gameObject();
  f.pagesHolder = &FullScreen(gui, "Pages")->gameObject();
  // A clear full-screen image: drawn as nothing, but it takes every touch while a slide runs.
  engine::Image* block = engine::ui::CreateImage(gui, "InputBlock", engine::Color::clear());
  engine::ui::Stretch(block->rectTransform());
  f.inputBlock = &block->gameObject();
  // Starts hidden, or it would take the touches meant for the pages.
  f.inputBlock->SetActive(false);

  f.manager = gui->AddComponent<GUIManager>();
  // The manager gets the same two objects that the returned struct holds, so page builders and
  // switcher work on one holder.
  f.manager->pagesHolder = f.pagesHolder;
  f.manager->inputBlock = f.inputBlock;
  f.manager->animationSpeed = animationSpeed;
  return f;
}

engine::Object* AddPageObject(const ScreenFramework& framework, const std::string& name, bool isStart) {
  engine::Object* page = &FullScreen(framework.pagesHolder, name)->gameObject();
  page->SetActive(isStart);
  return page;
}

}  // namespace app
