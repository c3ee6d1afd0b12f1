// Object: a node of the scene. It has a name, an active-self flag, a parent, ordered children (later
// siblings draw over earlier ones) and components. The scene owns root objects, an object owns its
// children and components; everyone else holds Ref handles. Main thread only.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/runtime/entity.h"

namespace engine {

class Component;
class Scene;

class Object : public Entity {
 public:
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Object* parent() const { return m_parent; }
  // Moves this object under `parent` (nullptr: to the scene's roots) at `index` (-1: last).
  void SetParent(Object* parent, int index = -1);
  // Children, counts, sibling indices and lookups leave out objects marked for destruction: such an
  // object is gone for everyone at once (also for layout, drawing and hit tests), while its memory
  // stays until the end of the frame.
  size_t childCount() const { return m_children.size() - m_destroyingChildren; }
  Object* GetChild(size_t i) const;
  std::vector<Object*> children() const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Object& ancestor) const;  // true for itself too
  // "a/b/c": each name a direct child of the one before (inactive children included).
  Object* FindChild(std::string_view path) const;
  // First object named `name` in this subtree (itself included), depth-first.
  Object* FindInChildren(std::string_view name, bool includeInactive = true);
  // Names from the root down, joined by "/".
  std::string Path() const;

  Scene& scene() const { return *m_scene; }
  // True once Destroy was asked for this object or one of its ancestors.
  bool isDestroying() const;
  // True once Destroy was asked for this object itself.
  bool markedForDestroy() const { return m_pendingDestroy; }

  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth-first over this object and its descendants, in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

 private:
  friend class Scene;
  friend class Component;
  Object(std::string name, Scene* scene) : m_name(std::move(name)), m_scene(scene) {}
  Component* AttachComponent(std::unique_ptr<Component> c);
  // Runs the show or hide steps of this subtree when its active-in-hierarchy state differs from `was`.
  void ActiveInHierarchyChanged(bool was);
  template <class T, class F>
  bool Walk(bool includeInactive, F&& f) const;

  std::string m_name;
  bool m_activeSelf = true;
  bool m_pendingDestroy = false;
  bool m_keepOnReload = false;
  size_t m_destroyingChildren = 0;  // direct children marked for destruction
  Object* m_parent = nullptr;
  Scene* m_scene = nullptr;
  std::vector<std::unique_ptr<Object>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... A>
T* Object::AddComponent(A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : m_components) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : m_components) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T, class F>
bool Object::Walk(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy()) return false;
  for (const auto& c : m_components) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (f(t)) return true;
    }
  }
  for (const auto& child : m_children) {
    if (child->m_pendingDestroy) continue;
    if (child->Walk<T>(includeInactive, f)) return true;
  }
  return false;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  Walk<T>(includeInactive, [&](T* t) {
    found = t;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  Walk<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->m_parent) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return m_object->GetComponent<T>();
}

}  // namespace engine
