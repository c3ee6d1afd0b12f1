/*
 * Owns the root objects and drives each frame in two halves. StepBeforeRender runs queued starts,
 * the back key, updates, routines and late updates; StepAfterRender runs end-of-frame routines,
 * then deletes what was marked and performs a requested reload. Destroy only marks and queues, so
 * pointers gathered for a frame stay valid until that second half. Component flags for awoken,
 * shown, started and queued keep life-cycle steps from repeating. Callbacks can change the
 * hierarchy, so the walks that make them hold Ref handles and check again before use.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/platform/input.h"
#include "engine/runtime/log.h"
#include "engine/scene/back_key_handler.h"
#include "engine/runtime/time.h"
#include "engine/scene/ui_revision.h"

namespace engine {
namespace {
Scene* g_current = nullptr;

class Remapper : public RefVisitor {
 public:
  explicit Remapper(const std::unordered_map<EntityId, EntityId, EntityIdHash>& map) : m_map(map) {}
  void Visit(EntityId& id) override {
    auto it = m_map.find(id);
    // An id not in the map points outside the copied subtree and keeps its target.
    if (it != m_map.end()) id = it->second;
  }

 private:
  const std::unordered_map<EntityId, EntityId, EntityIdHash>& m_map;
};
}  // namespace

Scene::Scene() : m_previous(g_current) {
  g_current = this;
  RoutineScheduler::SetCurrent(&m_routines);
}

Scene::~Scene() {
  Clear();
  if (g_current == this) {
    g_current = m_previous;
    RoutineScheduler::SetCurrent(m_previous ? &m_previous->m_routines : nullptr);
  }
}

Scene* Scene::Current() { return g_current; }

void Scene::Clear() {
  // Shutdown: every object is hidden and destroyed, last root first.
  while (!m_roots.empty()) {
    Object& root = *m_roots.back();
    DestroyNow(root);
  }
  m_routines.StopAll();
}

void Scene::Load(Builder builder, const std::function<void()>& beforeWaking) {
  m_builder = std::move(builder);
  // While a load is counted here, SetActive, AddComponent and Instantiate skip their wake steps,
  // so nothing wakes in a half-built scene.
  ++m_loading;
  try {
    if (m_builder) m_builder(*this);
  } catch (const std::exception& e) {
    // What was built before the throw stays and is woken below.
    Debug::LogError(std::string("Scene build failed: ") + e.what());
  }
  --m_loading;
  if (beforeWaking) beforeWaking();
  // Walk by handle: an Awake may create or reorder roots.
  std::vector<Ref<Object>> roots;
  for (const auto& r : m_roots) roots.emplace_back(r.get());
  for (auto& r : roots) {
    // Roots kept over a reload pass here again; Activate skips their components whose steps have
    // already run.
    if (Object* o = r.get(); o && o->activeInHierarchy()) Activate(*o);
  }
}

void Scene::ReloadFirstScene() { m_reloadPending = true; }

void Scene::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  Object* root = object;
  while (root->m_parent) root = root->m_parent;
  // The flag goes on the root because a reload keeps or destroys whole roots.
  root->m_keepOnReload = true;
}

Object* Scene::CreateObject(std::string name, Object* parent, bool active) {
  std::unique_ptr<Object> o(new Object(std::move(name), this));
  o->m_activeSelf = active;
  Object* raw = o.get();
  Attach(std::move(o), parent, -1);
  // A new object has no components yet: nothing to wake.
  return raw;
}

void Scene::Attach(std::unique_ptr<Object> object, Object* parent, int index) {
  UiRevision::Bump();
  StepsChanged();
  auto& list = parent ? parent->m_children : m_roots;
  object->m_parent = parent;
  object->m_scene = this;
  // Keeps childCount right when a marked object moves; Detach takes the same count off the old
  // parent.
  if (object->m_pendingDestroy && parent) ++parent->m_destroyingChildren;
  if (index < 0 || static_cast<size_t>(index) > list.size()) {
    list.push_back(std::move(object));
  } else {
    list.insert(list.begin() + index, std::move(object));
  }
}

std::unique_ptr<Object> Scene::Detach(Object& object) {
  auto& list = object.m_parent ? object.m_parent->m_children : m_roots;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  UiRevision::Bump();
  StepsChanged();
  std::unique_ptr<Object> owned = std::move(*it);
  list.erase(it);
  if (object.m_pendingDestroy && object.m_parent) --object.m_parent->m_destroyingChildren;
  object.m_parent = nullptr;
  return owned;
}


// Copies in three stages: the tree with its components, then their references, then attaching and
// waking. References must wait for the whole map, as a component may point at an object cloned
// later. If A's component refers to its child B and to an outside C, the copy refers to B's copy
// and still to C. Waking comes last so that Awake sees finished references.
Object* Scene::Instantiate(const Object& original, Object* parent, int index) {
  std::unordered_map<EntityId, EntityId, EntityIdHash> map;
  std::vector<Component*> clones;
  std::vector<std::pair<const Object*, Object*>> stack;

  // Copy the tree: objects first, recording old -> new identities for objects and components.
  std::unique_ptr<Object> root(new Object(original.m_name + "(Clone)", this));
  stack.push_back({&original, root.get()});
  while (!stack.empty()) {
    auto [from, to] = stack.back();
    stack.pop_back();
    to->m_activeSelf = from->m_activeSelf;
    map[from->id()] = to->id();
    for (const auto& c : from->m_components) {
      std::unique_ptr<Component> copy = c->Clone();
      copy->m_object = to;
      map[c->id()] = copy->id();
      clones.push_back(copy.get());
      to->m_components.push_back(std::move(copy));
    }
    for (const auto& child : from->m_children) {
      if (child->m_pendingDestroy) continue;  // already gone for everyone
      std::unique_ptr<Object> cc(new Object(child->m_name, this));
      cc->m_parent = to;
      Object* raw = cc.get();
      to->m_children.push_back(std::move(cc));
      stack.push_back({child.get(), raw});
    }
  }
  Remapper remap(map);
  for (Component* c : clones) c->VisitRefs(remap);

  Object* raw = root.get();
  Attach(std::move(root), parent, index);
  if (!isLoading() && raw->activeInHierarchy()) Activate(*raw);
  return raw;
}

// The object stays in its list, so steps running now are undisturbed; FlushDestroys deletes it in
// the second half of the frame.
void Scene::Destroy(Object* object) {
  if (!object || object->m_pendingDestroy) return;
  MarkForDestroy(*object);
  m_destroyObjects.emplace_back(object);
}

void Scene::MarkForDestroy(Object& object) {
  // DestroyNow calls this for objects that may be marked already; returning here keeps the
  // parent's count from rising twice.
  if (object.m_pendingDestroy) return;
  object.m_pendingDestroy = true;
  UiRevision::Bump();
  if (object.m_parent) ++object.m_parent->m_destroyingChildren;
}

void Scene::Destroy(Component* component) {
  if (!component || component->m_pendingDestroy) return;
  component->m_pendingDestroy = true;
  UiRevision::Bump();
  m_destroyComponents.emplace_back(component);
}

Object* Scene::Find(std::string_view name, bool includeInactive) const {
  for (const auto& r : m_roots) {
    if (r->m_pendingDestroy) continue;
    if (Object* o = r->FindInChildren(name, includeInactive)) return o;
  }
  return nullptr;
}

Object* Scene::FindPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& r : m_roots) {
    if (r->m_name != first || r->m_pendingDestroy) continue;
    if (slash == std::string_view::npos) return r.get();
    // Roots may share a name: if the rest of the path is not under this one, the next is tried.
    if (Object* o = r->FindChild(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

void Scene::EnableComponent(Component& c) {
  if (!c.m_awoken) {
    // Set before the call, so that an Awake that toggles its own component does not run again.
    c.m_awoken = true;
    c.Awake();
  }
  // Awake may have disabled it, its object, or asked for its destruction.
  if (c.m_enabled && !c.m_shown && c.m_object->activeInHierarchy()) {
    // Set before OnEnable so that a component disabling itself there still gets OnDisable. It is
    // queued for Start all the same, and RunStarts drops the entry as inactive.
    c.m_shown = true;
    c.OnEnable();
    QueueStart(c);
  }
}

void Scene::DisableComponent(Component& c) {
  if (!c.m_shown) return;
  c.m_shown = false;
  m_routines.StopOwnedBy(c.id());
  c.OnDisable();
}

void Scene::QueueStart(Component& c) {
  // Disabling and enabling again before the next RunStarts leaves one entry, not two.
  if (c.m_started || c.m_startQueued) return;
  c.m_startQueued = true;
  m_startQueue.emplace_back(&c);
}

void Scene::Activate(Object& object) {
  Ref<Object> self(&object);
  // Components of this object in order; any call may change the hierarchy, so re-check each time.
  for (size_t i = 0; i < object.m_components.size(); ++i) {
    if (!self || !object.activeInHierarchy()) return;
    Component& c = *object.m_components[i];
    // A disabled component on an active object still gets Awake; OnEnable waits until it is
    // enabled.
    if (!c.m_awoken || (c.m_enabled && !c.m_shown)) EnableComponent(c);
  }
  std::vector<Ref<Object>> kids;
  kids.reserve(object.m_children.size());
  for (const auto& ch : object.m_children) {
    if (!ch->m_pendingDestroy) kids.emplace_back(ch.get());
  }
  for (auto& k : kids) {
    Object* ch = k.get();
    if (ch && ch->m_parent == &object && ch->activeInHierarchy()) Activate(*ch);
  }
}

void Scene::Deactivate(Object& object) {
  Ref<Object> self(&object);
  for (size_t i = 0; i < object.m_components.size(); ++i) {
    // A callback may have shown the object again; Activate has then taken over, and going on would
    // hide what it has just shown.
    if (!self || object.activeInHierarchy()) return;
    DisableComponent(*object.m_components[i]);
  }
  std::vector<Ref<Object>> kids;
  for (const auto& ch : object.m_children) kids.emplace_back(ch.get());
  for (auto& k : kids) {
    Object* ch = k.get();
    if (ch && ch->m_parent == &object && !ch->activeInHierarchy()) Deactivate(*ch);
  }
}

void Scene::RunStarts() {
  // Start may enable further components; they start in this same pass.
  for (size_t i = 0; i < m_startQueue.size(); ++i) {
    Component* c = m_startQueue[i].get();
    if (!c) continue;
    // Cleared even when the start is skipped, so that enabling the component later queues it
    // again.
    c->m_startQueued = false;
    if (c->m_started || !c->isActiveAndEnabled()) continue;
    c->m_started = true;
    // A started component joins the update list, so the list must be gathered anew.
    StepsChanged();
    c->Start();
  }
  m_startQueue.clear();
}

void Scene::StepBeforeRender(float dt) {
  m_routines.SetPhase(RoutineScheduler::Phase::Update);
  RunStarts();
  if (Input::GetKeyUp(KeyCode::Escape)) DispatchBackKey();

  // Objects marked for destruction still take part in this frame's steps (lookups skip them).
  if (m_gatheredRevision != m_stepsRevision) {
    m_updateList.clear();
    for (const auto& r : m_roots) GatherUpdates(*r);
    m_gatheredRevision = m_stepsRevision;
  }
  // Updates never delete objects or components (destroy is deferred), so the gathered pointers stay
  // valid for this frame. While nothing that decides the list changed, every gathered component is
  // started, active and enabled; once something did, each one is looked at again before its step.
  for (Component* c : m_updateList) {
    // If one update disables a later component, the revisions differ and that component is skipped
    // in this same pass; one first enabled here starts next frame.
    if (m_gatheredRevision == m_stepsRevision || (c->m_started && c->isActiveAndEnabled())) c->Update();
  }
  m_routines.SetPhase(RoutineScheduler::Phase::AfterUpdate);
  m_routines.TickAfterUpdate(dt);
  for (Component* c : m_updateList) {
    if (m_gatheredRevision == m_stepsRevision || (c->m_started && c->isActiveAndEnabled())) c->LateUpdate();
  }
}

void Scene::GatherUpdates(Object& object) {
  // Coming down from the roots, an inactive object cuts off its whole subtree, which gives
  // activeInHierarchy without walking up.
  if (!object.m_activeSelf) return;
  for (const auto& c : object.m_components) {
    if (c->m_enabled && c->m_started) m_updateList.push_back(c.get());
  }
  for (const auto& child : object.m_children) GatherUpdates(*child);
}

void Scene::DispatchBackKey() {
  // Top-most first: walk the reverse of drawing order. Handlers may change the hierarchy, so walk a
  // snapshot by handle.
  std::vector<Ref<Component>> handlers;
  std::vector<Object*> stack;
  // Pushed in reverse so that the first is popped first. A root A with children B and C gives the
  // order A, B, C, and the reverse walk below asks C, B, A.
  for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it) stack.push_back(it->get());
  std::vector<Object*> order;  // pre-order, hierarchy order
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (o->m_pendingDestroy || !o->m_activeSelf) continue;
    order.push_back(o);
    for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const auto& comps = (*it)->m_components;
    for (auto c = comps.rbegin(); c != comps.rend(); ++c) {
      if (dynamic_cast<BackKeyHandler*>(c->get())) handlers.emplace_back(c->get());
    }
  }
  for (auto& h : handlers) {
    Component* c = h.get();
    // An earlier handler that returned false may still have disabled or destroyed this one.
    if (!c || !c->m_started || !c->isActiveAndEnabled() || c->isDestroying()) continue;
    if (dynamic_cast<BackKeyHandler*>(c)->OnBackKey()) {
      Input::UseKey(KeyCode::Escape);
      return;
    }
  }
}

void Scene::StepAfterRender() {
  m_routines.SetPhase(RoutineScheduler::Phase::EndOfFrame);
  m_routines.TickEndOfFrame();
  FlushDestroys();
  if (m_reloadPending) {
    m_reloadPending = false;
    std::vector<Ref<Object>> doomed;
    for (const auto& r : m_roots) {
      if (!r->m_keepOnReload) doomed.emplace_back(r.get());
    }
    for (auto& d : doomed) {
      if (Object* o = d.get()) DestroyNow(*o);
    }
    FlushDestroys();
    Load(m_builder);
  }
  m_routines.SetPhase(RoutineScheduler::Phase::Update);
}

void Scene::FlushDestroys() {
  // Destroy callbacks may ask for more destroys: keep going until none are left.
  while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
    std::vector<Ref<Component>> comps;
    // Swapped out, because callbacks append to the member while this loop reads.
    comps.swap(m_destroyComponents);
    for (auto& r : comps) {
      if (Component* c = r.get()) DestroyComponentNow(*c);
    }
    std::vector<Ref<Object>> objs;
    objs.swap(m_destroyObjects);
    for (auto& r : objs) {
      // Reads as empty when a parent earlier in the queue already took this object with it.
      if (Object* o = r.get()) DestroyNow(*o);
    }
  }
}

void Scene::CallDestroyCallbacks(Object& object) {
  for (size_t i = 0; i < object.m_components.size(); ++i) {
    Component& c = *object.m_components[i];
    DisableComponent(c);
    // DisableComponent stops routines before OnDisable, which may start new ones, and does nothing
    // for a component not shown.
    m_routines.StopOwnedBy(c.id());
    if (c.m_awoken) {
      c.m_awoken = false;  // OnDestroy runs once
      c.m_pendingDestroy = true;
      c.OnDestroy();
    }
  }
  std::vector<Ref<Object>> kids;
  for (const auto& ch : object.m_children) kids.emplace_back(ch.get());
  for (auto& k : kids) {
    if (Object* ch = k.get()) CallDestroyCallbacks(*ch);
  }
}

// Runs the callbacks while the subtree is still attached, so OnDestroy can reach parents and
// children, then detaches and deletes it.
void Scene::DestroyNow(Object& object) {
  Ref<Object> self(&object);
  MarkForDestroy(object);
  CallDestroyCallbacks(object);
  if (Object* o = self.get()) {
    std::unique_ptr<Object> owned = Detach(*o);
    owned.reset();
  }
}

void Scene::DestroyComponentNow(Component& c) {
  DisableComponent(c);
  m_routines.StopOwnedBy(c.id());
  if (c.m_awoken) {
    c.m_awoken = false;
    c.OnDestroy();
  }
  Object& o = *c.m_object;
  auto it = std::find_if(o.m_components.begin(), o.m_components.end(), [&](const auto& p) { return p.get() == &c; });
  // Erasing deletes the component, so c must not be used after this line.
  if (it != o.m_components.end()) o.m_components.erase(it);
  UiRevision::Bump();
  StepsChanged();
}

}  // namespace engine
