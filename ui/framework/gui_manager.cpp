/*
 * Runs a page change in steps: ChangePage picks the next page and sets where both pages start and
 * end, Update then calls Animate once per frame while `animate` is set, and the final step retires
 * the old page and makes the new one current. The ChangePage handler is attached to a page only
 * once it is current and at rest, so the order of the final step matters.
 */
#include "ui/framework/gui_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/page_preparer.h"

namespace {
engine::RectTransform* RectOf(Page* page) { return page ? page->GetComponent<engine::RectTransform>() : nullptr; }

engine::Vector3 PositionOf(Page* page) {
  engine::RectTransform* rt = RectOf(page);
  return rt ? rt->position() : engine::Vector3{};
}

void SetPositionOf(Page* page, engine::Vector3 p) {
  if (engine::RectTransform* rt = RectOf(page)) rt->SetPosition(p);
}

// Moves `current` straight towards `target` by at most `maxDistanceDelta`.
engine::Vector2 MoveTowards(engine::Vector2 current, engine::Vector2 target, float maxDistanceDelta) {
  const float dx = target.x - current.x;
  const float dy = target.y - current.y;
  const float sqDist = dx * dx + dy * dy;
  // A distance of 0 has to return here, before the division by `dist`; a target within one step is
  // returned exactly, so a slide never overshoots.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  const float dist = std::sqrt(sqDist);
  // From (0, 0) to (30, 40) with a step of 10, dist is 50 and the result is (6, 8).
  return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
}

void Collect(engine::Object& o, std::string_view name, std::vector<engine::Object*>& out) {
  if (o.name() == name && !o.isDestroying()) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), name, out);
}
}  // namespace

void GUIManager::Start() {
  currentPage = startPage;
  if (Page* page = currentPage.get()) {
    page->isLoaded = true;
    AssignEvents();
  }
  page_preparer::QueuePages(*this);
}

void GUIManager::Update() {
  if (animate) Animate();
}

void GUIManager::ChangePage(std::string pageName, AnimationDirection animationDirection) {
  if (beforePageChange) beforePageChange();
  Page* current = currentPage.get();
  if (!current) return;

  if (current->gameObject().name() == pageName) {
    // The page asks for itself: a fresh copy slides in and the old one is destroyed at the end.
    engine::Object* copy = scene().Instantiate(current->gameObject(), &gameObject());
    Page* page = copy->GetComponent<Page>();
    nextPage = page;
    page->RemoveAllEvents();
    if (engine::Object* holder = pagesHolder.get()) {
      copy->SetParent(holder);
      // Later siblings draw over earlier ones: keep the holder's last six children above the copy.
      if (holder->childCount() >= 2) copy->SetSiblingIndex(std::max(0, copy->GetSiblingIndex() - 6));
    }
    // With the same name on both, later requests can find the copy, and DisablePage counts two
    // objects and destroys the old one.
    copy->SetName(pageName);
  } else {
    engine::Object* found = FindPage(pageName);
    Page* page = found ? found->GetComponent<Page>() : nullptr;
    // An unknown name leaves the shown page and the slide state untouched; only the hook has run
    // by now.
    if (!page) {
      engine::Debug::Log(pageName + " nie istnieje");
      return;
    }
    nextPage = page;
    page->RemoveAllEvents();
  }

  Page* next = nextPage.get();
  // Both pages count as not loaded during the slide, which makes Page::Update ignore the back key
  // until the new page rests.
  next->isLoaded = false;
  next->previousPage = current->gameObject().name();
  current->isLoaded = false;
  PrepareForAnimation(animationDirection);
  animate = true;
}

void GUIManager::PrepareForAnimation(AnimationDirection animationDirection) {
  if (inputBlock) inputBlock->SetActive(true);
  screenWidth = engine::Screen::width();

  Page* current = currentPage.get();
  Page* next = nextPage.get();
  const engine::Vector3 cur = PositionOf(current);
  const engine::Vector3 nxt = PositionOf(next);
  nextPageDestination = {cur.x, nxt.y};

  float startX = cur.x;
  // Both pages travel 2 * cur.x, one screen width when pages rest at its middle. With cur.x = 540
  // on a 1080 wide screen, LEFT starts the next page at 1620 and sends the shown one to -540;
  // RIGHT swaps the two. NONE gives equal start and end, so the next Animate finishes at once.
  switch (animationDirection) {
    case AnimationDirection::LEFT:
      currentPageDestination = {-cur.x, cur.y};
      startX = 3 * cur.x;
      break;
    case AnimationDirection::RIGHT:
      currentPageDestination = {3 * cur.x, cur.y};
      startX = -cur.x;
      break;
    default:
      currentPageDestination = {cur.x, cur.y};
      startX = cur.x;
      break;
  }
  if (next) {
    // Placed before it is activated, so it never becomes active at its old position.
    SetPositionOf(next, {startX, nxt.y, cur.z});
    next->gameObject().SetActive(true);
  }
}

void GUIManager::Animate() {
  Page* next = nextPage.get();
  if (!next) {
    EndSlideWithoutPage();
    return;
  }
  const engine::Vector3 nextPos = PositionOf(next);
  if (std::fabs(nextPageDestination.x - nextPos.x) > 0.1f) {
    // At speed 2, width 1080 and a frame of 1/60 s the step is 36, so a slide of 1080 takes about
    // half a second.
    const float step = engine::Time::deltaTime() * static_cast<float>(animationSpeed) * static_cast<float>(screenWidth);
    const engine::Vector2 n = MoveTowards(nextPos.xy(), nextPageDestination, step);
    SetPositionOf(next, {n.x, n.y, 0});
    if (Page* current = currentPage.get()) {
      const float currentStep =
          engine::Time::deltaTime() * static_cast<float>(animationSpeed) * static_cast<float>(screenWidth);
      const engine::Vector2 c = MoveTowards(PositionOf(current).xy(), currentPageDestination, currentStep);
      SetPositionOf(current, {c.x, c.y, 0});
    }
    return;
  }

  animate = false;
  SetPositionOf(next, {nextPageDestination.x, nextPageDestination.y, 0});
  // DisablePage works on currentPage, so it must run before currentPage is replaced, and
  // AssignEvents after.
  if (Page* current = currentPage.get()) {
    current->RemoveAllEvents();
    DisablePage();
  }
  currentPage = next;
  AssignEvents();
  if (inputBlock) inputBlock->SetActive(false);
  next->isLoaded = true;
  page_preparer::QueuePages(*this);
}

// The incoming page vanished during the slide (destroyed by someone else): stay on the shown page.
void GUIManager::EndSlideWithoutPage() {
  animate = false;
  if (inputBlock) inputBlock->SetActive(false);
  if (Page* current = currentPage.get()) current->isLoaded = true;
}

std::vector<engine::Object*> GUIManager::FindChildObjects(std::string_view name) const {
  std::vector<engine::Object*> out;
  Collect(gameObject(), name, out);
  return out;
}

engine::Object* GUIManager::FindPage(std::string_view name) const {
  std::vector<engine::Object*> found = FindChildObjects(name);
  return found.empty() ? nullptr : found.front();
}

void GUIManager::DisablePage() {
  Page* current = currentPage.get();
  if (!current) return;
  engine::Object& obj = current->gameObject();
  // The count includes the page itself and any other object of that name below the switcher, so a
  // page's name must not be reused there: a second match gets the page destroyed instead of
  // hidden.
  if (FindChildObjects(obj.name()).size() >= 2) {
    scene().Destroy(&obj);
  } else {
    obj.SetActive(false);
  }
}

void GUIManager::AssignEvents() {
  if (Page* page = currentPage.get()) page->OnChangePage.Add(this, &GUIManager::ChangePage);
}

void GUIManager::UnassignEvents() {
  if (Page* page = currentPage.get()) page->RemoveAllEvents();
}
