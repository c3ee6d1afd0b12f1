#include "engine/ui/key_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/input.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/ui_revision.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

constexpr KeyCode kPressKeys[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space};
constexpr KeyCode kArrows[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};

bool TakesText(const Object& o) {
  for (const auto& c : o.components()) {
    if (dynamic_cast<TextInputHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
  }
  return false;
}

Rect RectOf(const Object& o) {
  auto* rt = o.GetComponent<RectTransform>();
  return rt ? rt->worldRect() : Rect{};
}

// The nearest of `controls` from `from` in the arrow's direction (world y up), or nullptr: the distance
// along the arrow counts once, the distance across it twice, so that the control straight ahead wins
// over a nearer one off to the side.
Object* Nearest(const std::vector<Object*>& controls, const Object* from, KeyCode arrow) {
  const Vector2 c = RectOf(*from).center();
  Object* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Object* o : controls) {
    if (o == from) continue;
    const Vector2 d = RectOf(*o).center() - c;
    float along = 0, across = 0;
    switch (arrow) {
      case KeyCode::UpArrow: along = d.y, across = d.x; break;
      case KeyCode::DownArrow: along = -d.y, across = d.x; break;
      case KeyCode::LeftArrow: along = -d.x, across = d.y; break;
      default: along = d.x, across = d.y; break;
    }
    if (along < 1) continue;
    const float score = along + 2 * std::abs(across);
    if (score < bestScore) bestScore = score, best = o;
  }
  return best;
}

void Focus(Object* o) {
  EventSystem::SetSelectedGameObject(o);
  UiRevision::Bump();
}

}  // namespace

std::vector<size_t> KeyNavigation::ReadingOrder(const std::vector<Rect>& rects, bool rightToLeft) {
  std::vector<size_t> byTop(rects.size());
  for (size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
  std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) { return rects[a].yMax() > rects[b].yMax(); });
  std::vector<size_t> out;
  out.reserve(rects.size());
  for (size_t start = 0; start < byTop.size();) {
    const Rect& first = rects[byTop[start]];
    size_t end = start + 1;
    while (end < byTop.size() && rects[byTop[end]].center().y >= first.y) ++end;
    std::stable_sort(byTop.begin() + static_cast<std::ptrdiff_t>(start),
                     byTop.begin() + static_cast<std::ptrdiff_t>(end), [&](size_t a, size_t b) {
                       return rightToLeft ? rects[a].center().x > rects[b].center().x
                                          : rects[a].center().x < rects[b].center().x;
                     });
    out.insert(out.end(), byTop.begin() + static_cast<std::ptrdiff_t>(start),
               byTop.begin() + static_cast<std::ptrdiff_t>(end));
    start = end;
  }
  return out;
}

bool KeyNavigation::Wanted() {
  if (Input::GetKeyDown(KeyCode::Tab)) return true;
  for (KeyCode k : kArrows) {
    if (Input::GetKeyDown(k)) return true;
  }
  if (!s_ring) return false;
  for (KeyCode k : kPressKeys) {
    if (Input::GetKeyDown(k)) return true;
  }
  return false;
}

std::vector<Object*> KeyNavigation::Reachable(const std::vector<HitTarget>& targets) {
  std::vector<Object*> found;
  std::vector<Rect> rects;
  for (const HitTarget& t : targets) {
    Graphic* g = t.graphic.get();
    if (!g) continue;
    Selectable* s = g->gameObject().GetComponentInParent<Selectable>();
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable() || !(s->pointerEvents() & PointerHandler::kClick))
      continue;
    Object* o = &s->gameObject();
    if (std::find(found.begin(), found.end(), o) != found.end()) continue;
    const Rect r = RectOf(*o);
    const Vector2 at = r.center();
    if (!(at.x >= 0 && at.x < static_cast<float>(Screen::width()) && at.y >= 0 &&
          at.y < static_cast<float>(Screen::height())))
      continue;
    Object* hit = EventSystem::RaycastTop(targets, at);
    if (!hit || hit->GetComponentInParent<Selectable>() != s) continue;
    found.push_back(o);
    rects.push_back(r);
  }
  std::vector<Object*> out;
  out.reserve(found.size());
  for (size_t i : ReadingOrder(rects, s_rightToLeft)) out.push_back(found[i]);
  return out;
}

void KeyNavigation::Process(const std::vector<HitTarget>& targets) {
  Object* focused = EventSystem::currentSelectedGameObject();
  if (Input::GetKeyDown(KeyCode::Tab)) {
    Input::UseKey(KeyCode::Tab);
    const std::vector<Object*> controls = Reachable(targets);
    if (controls.empty()) return;
    const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const auto at = std::find(controls.begin(), controls.end(), focused);
    const size_t n = controls.size();
    size_t next = 0;
    if (at == controls.end()) next = back ? n - 1 : 0;
    else next = (static_cast<size_t>(at - controls.begin()) + (back ? n - 1 : 1)) % n;
    s_ring = true;
    Focus(controls[next]);
    return;
  }
  for (KeyCode arrow : kArrows) {
    if (!Input::GetKeyDown(arrow)) continue;
    Input::UseKey(arrow);
    const std::vector<Object*> controls = Reachable(targets);
    if (controls.empty()) return;
    const bool inList = std::find(controls.begin(), controls.end(), focused) != controls.end();
    Object* next = inList ? Nearest(controls, focused, arrow) : controls.front();
    s_ring = true;
    if (next) Focus(next);
    return;
  }
  if (!s_ring || !focused || TakesText(*focused)) return;
  for (KeyCode k : kPressKeys) {
    if (!Input::GetKeyDown(k)) continue;
    const std::vector<Object*> controls = Reachable(targets);
    if (std::find(controls.begin(), controls.end(), focused) == controls.end()) return;  // hidden or covered now
    Input::UseKey(k);
    Press(*focused);
    return;
  }
}

void KeyNavigation::Press(Object& control) {
  PointerEventData data;
  data.position = data.pressPosition = RectOf(control).center();
  // Handlers may destroy or hide the control; each call is checked again.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : control.components()) {
    if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
  }
  auto each = [&](unsigned kind, auto call) {
    for (Ref<Component>& r : handlers) {
      Component* c = r.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c);
      if (h->pointerEvents() & kind) call(*h);
    }
  };
  each(PointerHandler::kDown, [&](PointerHandler& h) { h.OnPointerDown(data); });
  each(PointerHandler::kDown | PointerHandler::kUp, [&](PointerHandler& h) { h.OnPointerUp(data); });
  each(PointerHandler::kClick, [&](PointerHandler& h) { h.OnPointerClick(data); });
  UiRevision::Bump();
}

void KeyNavigation::HideRing() {
  if (!s_ring) return;
  s_ring = false;
  UiRevision::Bump();
}

void KeyNavigation::DrawRing(DrawList& out, int width, int height, float scale) {
  (void)width;
  if (!s_ring) return;
  Object* o = EventSystem::currentSelectedGameObject();
  if (!o || !o->activeInHierarchy() || !o->GetComponent<RectTransform>()) return;
  const float gap = std::max(2.f, 10 * scale), thick = std::max(2.f, 8 * scale);
  const Rect w = RectOf(*o);
  // Screen pixels, top-left origin.
  const Rect r{w.x - gap, static_cast<float>(height) - w.yMax() - gap, w.width + 2 * gap, w.height + 2 * gap};
  auto add = [&](Rect d) {
    DrawCommand c;
    c.dst = d;
    c.color = ringColor;
    out.commands.push_back(c);
  };
  add({r.x - thick, r.y - thick, r.width + 2 * thick, thick});
  add({r.x - thick, r.yMax(), r.width + 2 * thick, thick});
  add({r.x - thick, r.y, thick, r.height});
  add({r.xMax(), r.y, thick, r.height});
}

}  // namespace engine
