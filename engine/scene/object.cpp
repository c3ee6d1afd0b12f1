#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/scene.h"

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
  bool was = activeInHierarchy();
  m_activeSelf = active;
  ActiveInHierarchyChanged(was);
}

void Object::SetParent(Object* parent, int index) {
  if (parent == this || (parent && parent->IsChildOf(*this))) return;  // would make a cycle
  bool was = activeInHierarchy();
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

std::vector<Object*> Object::children() const {
  std::vector<Object*> out;
  out.reserve(m_children.size());
  for (const auto& c : m_children) out.push_back(c.get());
  return out;
}

int Object::GetSiblingIndex() const {
  const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  int from = GetSiblingIndex();
  if (from < 0) return;
  int last = static_cast<int>(list.size()) - 1;
  int to = std::clamp(index, 0, last);
  if (from == to) return;
  std::unique_ptr<Object> self = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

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
    for (const auto& c : cur->m_children) {
      if (c->m_name == part) {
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
  raw->m_object = this;
  m_components.push_back(std::move(c));
  if (!m_scene->isLoading() && activeInHierarchy()) m_scene->EnableComponent(*raw);
  return raw;
}

}  // namespace engine
