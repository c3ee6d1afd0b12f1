// Helpers for building UI as scene data in C++: each makes an object with a RectTransform under a parent
// and the components of a common element, set up the way scenes usually want them.
//   Object* canvas = ui::CreateCanvas(scene);                        // 1080 x 1920 reference, scaled
//   auto* panel = ui::CreateImage(canvas, "Panel", Color(1, 1, 1));  // fills nothing yet: set its rect
//   ui::Stretch(panel->rectTransform());                             // now it fills the canvas
//   auto* ok = ui::CreateButton(panel->gameObject(), "OK", "OK");    // image + button + child label
#pragma once
#include <string>

#include "engine/render/color.h"
#include "engine/render/geometry.h"

namespace engine {
class Scene;
class Object;
class RectTransform;
class Image;
class Text;
class Button;

namespace ui {
// A root object with RectTransform, Canvas and CanvasScaler (reference 1080 x 1920).
Object* CreateCanvas(Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0);
// An object with a RectTransform under `parent`, centred, of the given size.
RectTransform* CreateRect(Object* parent, const std::string& name, Vector2 size = {100, 100});
Image* CreateImage(Object* parent, const std::string& name, Color color = Color::white(), Vector2 size = {100, 100});
Text* CreateText(Object* parent, const std::string& name, const std::string& text, int fontSize = 40,
                 Vector2 size = {400, 80});
// An image with a Button, and a child "Text" label that fills it (centred, dark).
Button* CreateButton(Object* parent, const std::string& name, const std::string& label, Vector2 size = {400, 120});
// Anchors at the parent's corners with the given insets (left, bottom, right, top).
void Stretch(RectTransform* rt, float left = 0, float bottom = 0, float right = 0, float top = 0);
// Places the element by its centre, in reference units from the parent's centre.
void Place(RectTransform* rt, Vector2 center, Vector2 size);
}  // namespace ui
}  // namespace engine
