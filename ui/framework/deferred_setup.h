// DeferredSetup: runs a page's setup (pictures its components keep in fields: stars, cubes, faces) the
// first time the page is shown, so that pages not opened yet draw nothing at start-up. Add it to the
// object before the components that use what it sets up: an object's components are shown in order.
// The setup is given the object it runs on, so a copy of the page sets up its own components.
// Prepare() runs the setup ahead while the app rests (see PagePreparer); the first show runs it again,
// which then finds the pictures drawn (the setups draw through caches, and what they set holds them).
#pragma once
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

class DeferredSetup : public engine::ComponentT<DeferredSetup> {
 public:
  // Sets the setup; run at once when the object was shown already (built outside a scene load).
  void Set(std::function<void(engine::Object&)> setup) {
    m_setup = std::move(setup);
    m_prepared = false;
    if (m_shown && m_setup) m_setup(gameObject());
  }

  // Whether Prepare would run the setup: not shown yet and not prepared yet.
  bool NeedsPreparing() const { return !m_shown && !m_prepared && m_setup; }
  void Prepare() {
    if (!NeedsPreparing()) return;
    m_prepared = true;
    m_setup(gameObject());
  }

 protected:
  void Awake() override {
    m_shown = true;
    if (m_setup) m_setup(gameObject());
  }

 private:
  std::function<void(engine::Object&)> m_setup;
  bool m_shown = false;
  bool m_prepared = false;
};
