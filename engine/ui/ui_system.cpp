/*
 * Turns the scene's canvases into a list of hit targets and a list of things to draw, using one
 * recursive walk for both. Prepare fits and lays out the canvases, then walks them to apply
 * control states and refill m_targets. Build walks them again to fill the draw list, with the size
 * and layout the last Prepare left, so Prepare has to come first. HandleInput runs its own Prepare
 * before it delivers input, because events are matched against m_targets.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/on_screen_keyboard.h"
#include "engine/platform/share_sheet.h"
#include "engine/render/input_queue.h"
#include "engine/render/screen.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/ui_revision.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/layout.h"
#include "engine/ui/player_overlays.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/shadow.h"
#include "engine/ui/ui_kinds.h"

namespace engine {
namespace {

struct Frame {
  Vector2 position;  // world position of the pivot
  Vector2 scale{1, 1};
  float angle = 0;  // degrees anticlockwise, the parents' turns added up
  Rect rect;        // own space
};

// The child's frame from its parent's, as RectTransform computes it, without walking up the chain.
Frame ChildFrame(const RectTransform& c, const Frame& parent) {
  // Worked example: a parent rect of {-50, -50, 100, 100}, anchors (0,0) to (1,1), sizeDelta
  // (-20,-20) and a centred pivot give size 80 by 80, local (0,0) and rect {-40, -40, 80, 80}.
  Vector2 ps = parent.rect.size();
  Vector2 size = (c.anchorMax - c.anchorMin).Scale(ps) + c.sizeDelta;
  Vector2 amin = parent.rect.min() + c.anchorMin.Scale(ps);
  Vector2 amax = parent.rect.min() + c.anchorMax.Scale(ps);
  Vector2 local = amin + (amax - amin).Scale(c.pivot) + c.anchoredPosition;
  Frame f;
  // The offset is scaled before it is turned, and by the parent's scale only: the child's own
  // localScale affects its content and children, not where its pivot lands.
  f.position = parent.position + local.Scale(parent.scale).Rotated(parent.angle);
  f.scale = parent.scale.Scale({c.localScale.x, c.localScale.y});
  f.angle = parent.angle + c.localRotation;
  f.rect = {-c.pivot.x * size.x, -c.pivot.y * size.y, size.x, size.y};
  return f;
}

// The element's rectangle in world pixels, unturned about its own centre (drawing turns it by f.angle).
Rect WorldRect(const Frame& f) {
  if (f.angle == 0) {
    float x0 = f.position.x + f.scale.x * f.rect.x, x1 = f.position.x + f.scale.x * f.rect.xMax();
    float y0 = f.position.y + f.scale.y * f.rect.y, y1 = f.position.y + f.scale.y * f.rect.yMax();
    // A negative scale swaps the edges, hence min and abs: position 100, scale -1 and a rect from
    // -10 to 30 give x0 = 110 and x1 = 70, so left 70 and width 40.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  }
  float x0 = f.scale.x * f.rect.x, x1 = f.scale.x * f.rect.xMax();
  float y0 = f.scale.y * f.rect.y, y1 = f.scale.y * f.rect.yMax();
  // The turn is about the pivot, so the centre has to be moved round it. With the pivot at
  // (200,200), a 100 by 20 rect starting there and a turn of 180 degrees, the centre goes from
  // (250,210) to (150,190).
  Vector2 centre = f.position + Vector2{(x0 + x1) / 2, (y0 + y1) / 2}.Rotated(f.angle);
  float w = std::abs(x1 - x0), h = std::abs(y1 - y0);
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

struct Walker {
  DrawList* out;
  std::vector<HitTarget>* targets;
  bool applyStates;
  int screenHeight;
  float canvasScale;

  // ctx and blocks are copies, so what an object changes in them reaches its own graphics and its
  // descendants but not its siblings.
  void Visit(Object& o, const Frame& parent, UiDrawContext ctx, bool blocks, bool isRoot) {
    if (!o.activeSelf()) return;
    // One look at the components, by kind (no casts per frame).
    RectTransform* rt = nullptr;
    bool hasGraphic = false, hasShadow = false, masks = false;
    // This pass finishes before anything is drawn, so a group's alpha and a control's state apply
    // to the object's graphics whatever the component order.
    for (const auto& c : o.components()) {
      unsigned k = UiKindsOf(*c);
      if (!k || c->markedForDestroy()) continue;
      if ((k & UiKind::Rect) && !rt) rt = static_cast<RectTransform*>(c.get());
      hasGraphic |= (k & UiKind::Graphic) != 0;
      hasShadow |= (k & UiKind::Shadow) != 0;
      if ((k & UiKind::Mask) && c->enabled()) masks = true;
      if ((k & UiKind::CanvasGroup) && c->enabled()) {
        auto* g = static_cast<CanvasGroup*>(c.get());
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Blocking can only be switched off on
        // the way down; an inner group cannot restore it.
        ctx.alpha *= g->alpha;
        if (!g->blocksRaycasts) blocks = false;
      }
      if ((k & UiKind::Selectable) && applyStates && c->isActiveAndEnabled()) {
        static_cast<Selectable*>(c.get())->ApplyTransition();
      }
    }
    Frame f = parent;
    // The root's frame comes ready from Traverse. An object without a RectTransform hands its
    // parent's frame on to its children.
    if (rt && !isRoot) f = ChildFrame(*rt, parent);
    Rect world = WorldRect(f);
    ctx.angle = f.angle;
    ctx.pivot = world.center();
    if (rt) {
      for (const auto& c : o.components()) {
        if (!hasGraphic) break;
        if (!(UiKindsOf(*c) & UiKind::Graphic) || !c->enabled() || c->markedForDestroy()) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (out) {
          // Shadows are emitted before their graphic so that they lie beneath it.
          for (const auto& sc_ : o.components()) {
            if (!hasShadow) break;
            if (!(UiKindsOf(*sc_) & UiKind::Shadow) || !sc_->enabled()) continue;
            auto* sh = static_cast<Shadow*>(sc_.get());
            UiDrawContext sc = ctx;
            sc.offset = sh->effectDistance.Scale(f.scale);
            sc.colorOverride = sh->effectColor;
            g->Populate(sc, world);
          }
          g->Populate(ctx, world);
        }
        if (targets) targets->push_back({Ref<Graphic>(g), world, ctx.clipped, ctx.clip, blocks});
      }
      // The clip narrows only after the object's own graphics are handled, so a mask cuts its
      // descendants and not itself.
      if (masks) {
        ctx.clip = ctx.clipped ? ctx.clip.Intersect(world) : world;
        ctx.clipped = true;
      }
    }
    for (size_t i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), f, ctx, blocks, false);
  }
};

}  // namespace

UiSystem& UiSystem::Instance() {
  static UiSystem system;
  return system;
}

// The returned reference is to m_canvases, so a second call while a caller is still looping over
// the first result would invalidate that loop.
const std::vector<Canvas*>& UiSystem::Canvases(Scene& scene) {
  std::vector<Canvas*>& out = m_canvases;
  out.clear();
  for (const auto& root : scene.roots()) {
    if (!root->activeSelf() || root->markedForDestroy()) continue;
    auto* c = root->GetComponent<Canvas>();
    // Requiring a RectTransform here lets Prepare and Traverse dereference it unchecked.
    if (!c || !c->enabled() || !root->GetComponent<RectTransform>()) continue;
    // Stable by sorting order without std::stable_sort's temporary buffer: after every canvas of the
    // same or a lower order.
    auto at = std::upper_bound(out.begin(), out.end(), c->sortingOrder,
                               [](int order, const Canvas* other) { return order < other->sortingOrder; });
    // With orders 0, 1, 1 already held, another 0 goes in at index 1, behind the earlier 0.
    out.insert(at, c);
  }
  return out;
}

void UiSystem::Traverse(Scene& scene, DrawList* out, std::vector<HitTarget>* targets, bool applyStates) {
  for (Canvas* canvas : Canvases(scene)) {
    auto* rt = canvas->GetComponent<RectTransform>();
    Frame f;
    f.position = rt->anchoredPosition;
    f.scale = {rt->localScale.x, rt->localScale.y};
    f.rect = rt->rect();
    UiDrawContext ctx;
    ctx.out = out;
    ctx.screenHeight = m_height;
    ctx.scale = canvas->scaleFactor();
    Walker w{out, targets, applyStates, m_height, canvas->scaleFactor()};
    w.Visit(canvas->gameObject(), f, ctx, true, true);
  }
}

void UiSystem::Prepare(Scene& scene, int width, int height) {
  m_width = width;
  m_height = height;
  ++m_layouts;
  for (Canvas* canvas : Canvases(scene)) {
    // Fitting precedes the layout, which takes the canvas's scale factor, and both precede the
    // walk that reads the rectangles.
    canvas->FitToScreen(width, height);
    Layout::Rebuild(*canvas->GetComponent<RectTransform>(), canvas->scaleFactor());
  }
  m_targets.clear();
  Traverse(scene, nullptr, &m_targets, true);
}

void UiSystem::Build(Scene& scene, DrawList& out) {
  ++m_builds;
  out.width = m_width;
  out.height = m_height;
  Traverse(scene, &out, nullptr, false);
  // Drawn after the canvases and before the overlays, so the ring lies over the former and under
  // the latter.
  KeyNavigation::DrawRing(out, m_width, m_height, static_cast<float>(m_height) / Screen::kReferenceHeight);
  PlayerOverlays::Draw(out, m_width, m_height);
}

uint64_t UiSystem::Revision() const {
  if (OnScreenKeyboard::visible() || !PlatformNotice::current().empty()) return 0;
  return UiRevision::Current();
}

void UiSystem::HandleInput(Scene& scene, int width, int height) {
  // Runs ahead of the early return so that the notice's time also passes in frames without input.
  PlatformNotice::Advance(Time::deltaTime());
  // Hit testing needs the present layout; a frame without input needs none here (Render lays out).
  if (!InputQueue::HasPending() && !KeyNavigation::Wanted()) return;
  // Input may press, select, drag or scroll anything: the frame is drawn anew.
  UiRevision::Bump();
  Prepare(scene, width, height);
  EventSystem::Process(m_targets);
  KeyNavigation::Process(m_targets);
}

}  // namespace engine
