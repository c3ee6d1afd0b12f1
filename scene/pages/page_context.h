// What a page builder gets: the scene, the app's canvas, the screen framework (page holder, switcher)
// and the long-lived services. A builder adds its page with AddPage and wires it to what it needs.
#pragma once
#include <string>

#include "scene/framework_scene.h"

namespace engine {
class Scene;
class Object;
}  // namespace engine

namespace app {

struct PageContext {
  engine::Scene& scene;
  engine::Object& canvas;
  ScreenFramework framework;
  engine::Object& services;
  // Where components live whose routines must outlive a page that is hidden (the progress fills):
  // an object beside the pages that stays active.
  engine::Object& persistent;

  // A full-screen page object named `name` under Canvas/GUI/Pages with the theme's background.
  // Only the start page ("START") is active. The page mirrors its layout while the language reads right
  // to left (MirrorInRightToLeft; a MirrorRule keeps a part left to right).
  engine::Object* AddPage(const std::string& name) const;
};

}  // namespace app
