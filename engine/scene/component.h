// Component: behaviour attached to an Object. The scene calls its life-cycle steps:
//   Awake      once, the first time its object is active in the hierarchy;
//   OnEnable   each time it becomes active and enabled;
//   Start      once, before its first Update;
//   Update / LateUpdate   each frame while active and enabled;
//   OnDisable  when it stops being active or enabled;
//   OnDestroy  once, when destroyed, if Awake ran.
// A concrete component derives from ComponentT<Derived> (or ComponentT<Derived, Base>), which clones it
// through its copy constructor, and lists its Ref fields in VisitRefs so that copies of a subtree point
// at the copied objects. Copy constructors must copy state only (the copy gets its own identity and a
// fresh life cycle; events are not copied).
#pragma once
#include <cstddef>
#include <memory>

#include "engine/runtime/routine.h"
#include "engine/runtime/entity.h"
#include "engine/scene/ref.h"

namespace engine {

class Object;
class Scene;

class Component : public Entity {
 public:
  ~Component() override;

  Object& gameObject() const { return *m_object; }
  Scene& scene() const;
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // True once Destroy was asked for this component or its object (it lives until the end of the frame).
  bool isDestroying() const;
  // True once Destroy was asked for this component itself.
  bool markedForDestroy() const { return m_pendingDestroy; }

  // Starts a routine owned by this component. Refused (with a warning) while the component is not
  // active and enabled, as a routine could never run.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  virtual void VisitRefs(RefVisitor&) {}
  virtual std::unique_ptr<Component> Clone() const = 0;
  // The size of the whole component object (its most derived type): lets a test read every field of a
  // copy for handles that VisitRefs forgot.
  virtual size_t ObjectSize() const = 0;

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;
  Component(const Component& other) : Entity(other), m_enabled(other.m_enabled) {}
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class Scene;
  Object* m_object = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_shown = false;
  bool m_started = false;
  bool m_startQueued = false;
  bool m_pendingDestroy = false;
};

template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  size_t ObjectSize() const override { return sizeof(Derived); }
};

}  // namespace engine

// Object is needed by nearly every user of Component.
#include "engine/scene/object.h"
