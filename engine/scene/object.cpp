/*
 * Keeps the tree of objects and tells the scene when a change shows or hides part of it. Changes
 * of activity or parent follow one pattern: note the effective state, make the change, then let
 * ActiveInHierarchyChanged compare and call the scene. Moves between parents pass ownership
 * through the scene's Detach and Attach. Children marked for destruction stay in the lists until
 * they are deleted, so indices and lookups count around them.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/ui_revision.h"

namespace engine {

Object::~Object() {
  // Children first, then components, so that nothing outlives what it is attached to.
  m_children.clear();
  m_components.clear();
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->m_parent) {
    if (!o->m_activeSelf) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (m_activeSelf == active) return;
  // Under an inactive parent this is false before and after the flip, so no steps run.
  bool was = activeInHierarchy();
  m_activeSelf = active;
  UiRevision::Bump();
  m_scene->StepsChanged();
  ActiveInHierarchyChanged(was);
}

void Object::SetParent(Object* parent, int index) {
  if (parent == this || (parent && parent->IsChildOf(*this))) return;  // would make a cycle
  bool was = activeInHierarchy();
  // Between the two calls only self owns the object. One active both before and after the move
  // gets no OnDisable or OnEnable.
  std::unique_ptr<Object> self = m_scene->Detach(*this);
  m_scene->Attach(std::move(self), parent, index);
  ActiveInHierarchyChanged(was);
}

void Object::ActiveInHierarchyChanged(bool was) {
  bool now = activeInHierarchy();
  if (was == now || m_scene->isLoading()) return;
  if (now) {
    m_scene->Activate(*this);
  } else {
    m_scene->Deactivate(*this);
  }
}

Object* Object::GetChild(size_t i) const {
  // Plain indexing holds only while no child is marked. With children A, X (marked), B, index 1
  // passes A, skips X and returns B.
  if (m_destroyingChildren == 0) return i < m_children.size() ? m_children[i].get() : nullptr;
  for (const auto& c : m_children) {
    if (c->m_pendingDestroy) continue;
    if (i == 0) return c.get();
    --i;
  }
  return nullptr;
}

std::vector<Object*> Object::children() const {
  std::vector<Object*> out;
  out.reserve(childCount());
  for (const auto& c : m_children) {
    if (!c->m_pendingDestroy) out.push_back(c.get());
  }
  return out;
}

int Object::GetSiblingIndex() const {
  // Counted among the siblings that are not being destroyed.
  const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  int index = 0;
  for (const auto& o : list) {
    if (o.get() == this) return index;
    if (!o->m_pendingDestroy) ++index;
  }
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  UiRevision::Bump();
  m_scene->StepsChanged();
  std::unique_ptr<Object> self = std::move(*it);
  list.erase(it);
  // Insert before the index-th sibling that is not being destroyed (at the end when there is none).
  int seen = 0;
  // With siblings A, X (marked), B left after the erase, index 1 counts A, passes X and stops at
  // B: the object lands between X and B, and GetSiblingIndex gives 1.
  auto pos = list.begin();
  for (; pos != list.end(); ++pos) {
    if ((*pos)->m_pendingDestroy) continue;
    if (seen == std::max(index, 0)) break;
    ++seen;
  }
  list.insert(pos, std::move(self));
}

// No real list reaches this count, so the walk runs to the list's end.
void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Object::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* o = this; o; o = o->m_parent) {
    if (o == &ancestor) return true;
  }
  return false;
}

Object* Object::FindChild(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Object* next = nullptr;
    // The first match is taken for good: a later sibling of the same name is not tried if the rest
    // of the path fails.
    for (const auto& c : cur->m_children) {
      if (c->m_name == part && !c->m_pendingDestroy) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Object*>(cur);
}

Object* Object::FindInChildren(std::string_view name, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (m_name == name) return this;
  for (const auto& c : m_children) {
    if (c->m_pendingDestroy) continue;
    if (Object* o = c->FindInChildren(name, includeInactive)) return o;
  }
  return nullptr;
}

std::string Object::Path() const {
  std::string out = m_name;
  for (const Object* o = m_parent; o; o = o->m_parent) out = o->m_name + "/" + out;
  return out;
}

bool Object::isDestroying() const {
  for (const Object* o = this; o; o = o->m_parent) {
    if (o->m_pendingDestroy) return true;
  }
  return false;
}

Component* Object::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set before EnableComponent, whose Awake may already use gameObject().
  raw->m_object = this;
  m_components.push_back(std::move(c));
  UiRevision::Bump();
  m_scene->StepsChanged();
  if (!m_scene->isLoading() && activeInHierarchy()) m_scene->EnableComponent(*raw);
  return raw;
}

}  // namespace engine
