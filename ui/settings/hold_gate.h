// HoldGate: the adult gate in front of the parents' page. Its button opens the page only after being
// held down for `holdSeconds` (3 s) while a ring beside it fills; letting go empties the ring, so a tap
// or a child's short press never gets through.
#pragma once
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "ui/framework/page.h"

class HoldGate : public engine::ComponentT<HoldGate> {
 public:
  // Scene settings.
  engine::Ref<engine::Selectable> button;
  engine::Ref<engine::Image> ring;  // a Filled image
  engine::Ref<Page> page;           // the page the gate stands on
  std::string targetPage;
  float holdSeconds = 3;

  float held() const { return m_held; }

  void VisitRefs(engine::RefVisitor& v) override {
    v(button);
    v(ring);
    v(page);
  }

 protected:
  void OnEnable() override { Show(0); }
  void Update() override;

 private:
  void Show(float held);
  float m_held = 0;
};
