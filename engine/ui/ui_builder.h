// Helpers for building UI as scene data in C++: each makes an object with a RectTransform under a parent
// and the components of a common element, set up the way scenes usually want them.
//   Object* canvas = ui::CreateCanvas(scene);                        // 1080 x 1920 reference, scaled
//   auto* panel = ui::CreateImage(canvas, "Panel", Color(1, 1, 1));  // fills nothing yet: set its rect
//   ui::Stretch(panel->rectTransform());                             // now it fills the canvas
//   auto* ok = ui::CreateButton(panel->gameObject(), "OK", "OK");    // image + button + child label
// The control builders (toggle, slider, number field, scroll view, layout groups) take their colours,
// type size and corner radius from a ControlStyle, so that an app's theme decides the look; the names
// of the parts they make are listed with each builder.
#pragma once
#include <string>

#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/render/picture_tools.h"
#include "engine/render/text/text_block.h"

namespace engine {
class Scene;
class Object;
class RectTransform;
class Image;
class Text;
class Button;
class Toggle;
class ToggleGroup;
class Slider;
class InputField;
class ScrollRect;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;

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

// Look of the control builders. Sizes in reference units of the 1080 x 1920 canvas.
struct ControlStyle {
  Color surface = Color::white();        // a field's or a knob's face
  Color track{0.86f, 0.89f, 0.93f, 1};   // off state, slider and scrollbar track, scroll view
  Color accent{0.16f, 0.42f, 0.86f, 1};  // on state, slider fill, caret colour of the field text
  Color ink{0.13f, 0.15f, 0.2f, 1};      // text
  Color muted{0.42f, 0.46f, 0.53f, 1};   // placeholder, scrollbar handle
  int fontSize = 56;
  float radius = 24;  // corner radius (0: square corners)
};

// Gives `image` a rounded face of its present size (nothing when radius is 0 or the size is empty): the
// shared white shape of engine::RoundedRectPicture, tinted by the image's colour.
void RoundCorners(Image* image, float radius);

// Toggle: the object `name` (Image in style.track, Toggle) with "Checkmark" (Image in style.accent,
// shown while on) and, when `label` is not empty, "Label" (ink, on the off face) and "Checkmark/Label"
// (in style.surface, on the mark).
Toggle* CreateToggle(Object* parent, const std::string& name, const std::string& label, Vector2 size,
                     const ControlStyle& style = {});
// A row (or column) `name` holding a ToggleGroup and a layout group; add toggles with AddToggle.
ToggleGroup* CreateToggleGroup(Object* parent, const std::string& name, Vector2 size, bool vertical = false,
                               float spacing = 24, bool allowSwitchOff = false);
// A toggle of `group`, appended to the group's row, `cellSize` big; the first one added is on.
Toggle* AddToggle(ToggleGroup* group, const std::string& name, const std::string& label, Vector2 cellSize,
                  const ControlStyle& style = {});

// Slider `name` (Image track, Slider) with "Fill Area/Fill" (accent) and, with a handle,
// "Handle Slide Area/Handle" (surface). Value range [minValue, maxValue].
Slider* CreateSlider(Object* parent, const std::string& name, Vector2 size, float minValue = 0, float maxValue = 1,
                     bool wholeNumbers = false, bool withHandle = true, const ControlStyle& style = {});

// Number field `name` (Image in style.surface, InputField for whole numbers, at most `digits` digits)
// with "Placeholder" and "Text", centred. Selecting it opens the on-screen keyboard's number pad.
InputField* CreateNumberField(Object* parent, const std::string& name, const std::string& placeholder, Vector2 size,
                              int digits = 3, const ControlStyle& style = {});

// Scroll view `name` (Image in style.track, ScrollRect, vertical) with "Viewport" (clipped) holding
// "Content" (a column that grows with its rows: VerticalLayoutGroup + ContentSizeFitter, anchored at
// the top) and, with a scrollbar, "Scrollbar Vertical/Sliding Area/Handle" on the right. Add rows under
// scroll->content.
ScrollRect* CreateScrollView(Object* parent, const std::string& name, Vector2 size, bool withScrollbar = true,
                             float spacing = 16, const ControlStyle& style = {});

// The names and the place of a scroll view's parts, for scenes whose paths name them.
struct ScrollViewParts {
  std::string viewport = "Viewport";  // empty: the view clips its content itself
  std::string content = "Content";
  float insetLeft = 0, insetBottom = 0, insetRight = 0, insetTop = 0;  // of the viewport in the view
  bool catchDrags = false;  // a clear picture over the viewport, so that drags between rows scroll too
};
// Makes `view`, an element that exists already, a vertical scroll view: a clipped viewport holding
// `parts.content`, a column that grows with its rows (VerticalLayoutGroup, `spacing` apart, heights its
// own, + ContentSizeFitter) hanging from the viewport's top. CreateScrollView is this on a new element
// with the default names and a scrollbar.
ScrollRect* AddScrollView(Object* view, const ScrollViewParts& parts, float spacing = 16);

// Layout groups on a new element `name` of the given size: a row, a column (children keep their own
// sizes unless expanded; `childAlignment` places them), and a grid of fixed cells, `columns` wide.
HorizontalLayoutGroup* CreateRow(Object* parent, const std::string& name, Vector2 size, float spacing = 24,
                                 TextAnchor childAlignment = TextAnchor::MiddleCenter);
VerticalLayoutGroup* CreateColumn(Object* parent, const std::string& name, Vector2 size, float spacing = 24,
                                  TextAnchor childAlignment = TextAnchor::UpperCenter);
// The same row on an element that exists already (a card whose children are its row): with
// `controlWidths` the row gives each child its width from its layout sizes (a LayoutElement's, a text's),
// so a flexible label takes what its neighbours leave.
HorizontalLayoutGroup* AddRow(Object* element, float spacing = 24, TextAnchor childAlignment = TextAnchor::MiddleCenter,
                              bool controlWidths = false);
GridLayoutGroup* CreateGrid(Object* parent, const std::string& name, Vector2 size, Vector2 cell, Vector2 spacing,
                            int columns, TextAnchor childAlignment = TextAnchor::UpperCenter);
}  // namespace ui
}  // namespace engine
