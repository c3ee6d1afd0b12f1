/*
 * Builds elements in layers: CreateRect makes the object and its rectangle, CreateImage and
 * CreateText add a graphic to that, and CreateButton combines the two. Stretch and Place only
 * rewrite a rectangle, so call them after the create functions, whose size they replace.
 */
#include "engine/ui/ui_builder.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

Object* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  Object* o = scene.CreateObject(name);
  o->AddComponent<RectTransform>();
  auto* c = o->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  o->AddComponent<CanvasScaler>();
  c->FitToScreen(1080, 1920);
  return o;
}

RectTransform* CreateRect(Object* parent, const std::string& name, Vector2 size) {
  Object* o = parent->scene().CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  return rt;
}

Image* CreateImage(Object* parent, const std::string& name, Color color, Vector2 size) {
  RectTransform* rt = CreateRect(parent, name, size);
  auto* img = rt->gameObject().AddComponent<Image>();
  img->color = color;
  return img;
}

Text* CreateText(Object* parent, const std::string& name, const std::string& text, int fontSize, Vector2 size) {
  RectTransform* rt = CreateRect(parent, name, size);
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = Color(0.13f, 0.13f, 0.13f, 1);
  return t;
}

Button* CreateButton(Object* parent, const std::string& name, const std::string& label, Vector2 size) {
  Image* img = CreateImage(parent, name, Color::white(), size);
  auto* b = img->gameObject().AddComponent<Button>();
  b->targetGraphic = img;
  Text* t = CreateText(&img->gameObject(), "Text", label, 44);
  t->alignment = TextAnchor::MiddleCenter;
  // Ties the label to the button's corners, so it follows when the button is resized later.
  Stretch(t->rectTransform());
  return b;
}

void Stretch(RectTransform* rt, float left, float bottom, float right, float top) {
  // The anchors come first because the offsets are counted from them. Right and top insets point
  // inwards, hence the minus: an inset of 20 becomes an offset of -20.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->SetOffsetMin({left, bottom});
  rt->SetOffsetMax({-right, -top});
}

void Place(RectTransform* rt, Vector2 center, Vector2 size) {
  // With both anchors on one point, sizeDelta is the size itself, and the middle pivot makes
  // anchoredPosition the element's centre.
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = center;
  rt->sizeDelta = size;
}

}  // namespace engine::ui
