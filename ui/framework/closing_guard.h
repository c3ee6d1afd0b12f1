// ClosingGuard: a dialog that closes keeps taking touches until its closing ends, so that the second
// tap of a double tap on one of its buttons lands on nothing instead of on the page beneath. It sits on
// the dialog; when the dialog itself is hidden (not the page under it), it shows `blocker`, an empty
// full-screen graphic just above the dialog's place among its siblings, which hides itself after
// ClosingBlocker::kSeconds of frame time. AddTo makes both.
#pragma once
#include "engine/scene/component.h"

class ClosingGuard : public engine::ComponentT<ClosingGuard> {
 public:
  engine::Ref<engine::Object> blocker;

  // Adds the guard to `dialog` and its blocker beside it (inactive), named after the dialog + "Closing".
  static ClosingGuard* AddTo(engine::Object& dialog);

  void VisitRefs(engine::RefVisitor& v) override { v(blocker); }

 protected:
  void OnDisable() override;
};

class ClosingBlocker : public engine::ComponentT<ClosingBlocker> {
 public:
  // Longer than the gap between the two taps of a double tap.
  static constexpr float kSeconds = 0.35f;

 protected:
  void OnEnable() override { m_shown = 0; }
  void Update() override;

 private:
  float m_shown = 0;
};
