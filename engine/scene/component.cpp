/*
 * Holds the component's side of the life cycle: state queries, the enabled switch and its
 * routines. The steps themselves run in the scene, which SetEnabled calls when the object is
 * active and no load is under way. Routines go to the scene's scheduler under the component's id,
 * so they can be stopped by owner.
 */
#include "engine/scene/component.h"

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/ui_revision.h"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const { return m_object->scene(); }

bool Component::isActiveAndEnabled() const { return m_object && m_enabled && m_object->activeInHierarchy(); }

bool Component::isDestroying() const { return m_pendingDestroy || (m_object && m_object->isDestroying()); }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  UiRevision::Bump();
  if (m_object) m_object->m_scene->StepsChanged();
  // During a load only the flag changes; the scene wakes components once the builder is done.
  if (!m_object || scene().isLoading() || !m_object->activeInHierarchy()) return;
  if (enabled) {
    scene().EnableComponent(*this);
  } else {
    scene().DisableComponent(*this);
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Coroutine couldn't be started because the component '" +
                      (m_object ? m_object->name() : std::string("?")) + "' is not active");
    return {};
  }
  return scene().routines().Start(std::move(routine), id());
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (m_object) scene().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (m_object) scene().routines().StopOwnedBy(id());
}

}  // namespace engine
