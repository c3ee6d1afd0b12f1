// Scene: owns the root objects, runs the life cycle and the routines, copies and destroys subtrees.
// Destroy is deferred to the end of the frame step, but an object marked for destruction is left out at
// once of lookups, children, layout, drawing and hit tests (its components still get this frame's
// steps); a scene reload destroys every root not marked to
// survive and builds the first scene again. While a scene is being built (Load), life-cycle calls wait
// until the builder has finished, so builders may configure components after adding them.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/routine_scheduler.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class Scene {
 public:
  using Builder = std::function<void(Scene&)>;

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene most recently constructed and still alive.
  static Scene* Current();

  // Builds the first scene: runs `builder`, then `beforeWaking` (if any: the player finishes opening
  // its window there, so that the objects wake on the real screen), then creates and shows every
  // active object in hierarchy order. The builder is kept for ReloadFirstScene.
  void Load(Builder builder, const std::function<void()>& beforeWaking = {});
  // Asks for a reload at the end of this frame step.
  void ReloadFirstScene();
  // Marks the root of `object`'s hierarchy to survive reloads.
  void DontDestroyOnLoad(Object* object);

  Object* CreateObject(std::string name, Object* parent = nullptr, bool active = true);
  // Copies `original` with its subtree under `parent` (nullptr: a root) at `index` (-1: last).
  // References into the copied subtree are remapped to the copies. The copy is named "<name>(Clone)".
  Object* Instantiate(const Object& original, Object* parent = nullptr, int index = -1);
  void Destroy(Object* object);
  void Destroy(Component* component);

  const std::vector<std::unique_ptr<Object>>& roots() const { return m_roots; }
  // First object with this name anywhere, depth-first in hierarchy order.
  Object* Find(std::string_view name, bool includeInactive = false) const;
  // Object by path of names from a root ("Canvas/START/Title").
  Object* FindPath(std::string_view path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  RoutineScheduler& routines() { return m_routines; }

  // One frame's steps, in order: starts, updates, after-update routines and late updates ...
  void StepBeforeRender(float dt);
  // ... then, after drawing: end-of-frame routines, deferred destroys and a pending reload.
  void StepAfterRender();

  bool isLoading() const { return m_loading > 0; }

 private:
  friend class Object;
  friend class Component;

  void Attach(std::unique_ptr<Object> object, Object* parent, int index);
  std::unique_ptr<Object> Detach(Object& object);
  void Activate(Object& object);
  void Deactivate(Object& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void QueueStart(Component& c);
  void RunStarts();
  void DispatchBackKey();
  void GatherUpdates(Object& object);
  // Which components take per-frame steps, or in which order, may have changed: gather them again.
  void StepsChanged() { ++m_stepsRevision; }
  void FlushDestroys();
  void MarkForDestroy(Object& object);
  void DestroyNow(Object& object);
  void DestroyComponentNow(Component& c);
  void CallDestroyCallbacks(Object& object);
  void Clear();

  std::vector<std::unique_ptr<Object>> m_roots;
  std::vector<Ref<Component>> m_startQueue;
  std::vector<Ref<Object>> m_destroyObjects;
  std::vector<Ref<Component>> m_destroyComponents;
  // The components taking per-frame steps, in hierarchy order, as of m_gatheredRevision. Kept from frame
  // to frame while nothing that decides it changed (objects joining or leaving the tree or moving in it,
  // active and enabled flags, components added, started or removed).
  std::vector<Component*> m_updateList;
  uint64_t m_stepsRevision = 1;
  uint64_t m_gatheredRevision = 0;
  RoutineScheduler m_routines;
  Builder m_builder;
  int m_loading = 0;
  bool m_reloadPending = false;
  Scene* m_previous = nullptr;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& r : m_roots) {
    if (r->markedForDestroy()) continue;
    if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& r : m_roots) {
    if (r->markedForDestroy()) continue;
    auto part = r->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace engine
