// SceneInstance<T>: the scene's one instance of a component type, for the components that act as
// singletons (the application controller, the translation service, the advert and banner managers).
// It holds a weak handle, so a destroyed instance reads as none; asking with none registered takes the
// first live T of the current scene (inactive objects included, ones being destroyed skipped). Main
// thread only, as the handles and the scene it reads are. A component registers itself with Set when it
// must be the one, and forgets itself with Forget when it goes.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace engine {

template <class T>
class SceneInstance {
 public:
  SceneInstance() = default;
  SceneInstance(const SceneInstance&) = delete;
  SceneInstance& operator=(const SceneInstance&) = delete;

  // The registered instance while it lives; else the scene's first live T, which becomes registered.
  T* Find() const {
    if (T* live = m_instance.get()) return live;
    m_instance.reset();
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    for (T* candidate : scene->template FindObjectsOfType<T>(true)) {
      if (candidate->isDestroying()) continue;
      m_instance = candidate;
      return candidate;
    }
    return nullptr;
  }
  // The registered instance, without looking into the scene.
  T* Registered() const { return m_instance.get(); }
  void Set(T* instance) { m_instance = instance; }
  // Forgets `instance` if it is the registered one.
  void Forget(const T* instance) {
    if (m_instance.get() == instance) m_instance.reset();
  }

  // Reads like the pointer it stands for (`App::instance->Save()`, `if (!App::instance)`).
  operator T*() const { return Find(); }
  T* operator->() const { return Find(); }

 private:
  mutable Ref<T> m_instance;
};

}  // namespace engine
