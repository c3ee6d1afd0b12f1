// TestQuitWarning: a two-button question over a page (quit the test, switch the profile, reset the
// progress, ...). The owner sets the three translation keys, shows the dialog and adds a handler to
// OnYes and one to OnNo (Listen); each handler removes both (Forget) and hides the dialog. On Android the back key
// released while the dialog is shown answers no when OnNo has a listener, and is then used up for the
// frame: the page beneath does not see it (unless the dialog passes it on, for a page that also acts on
// that press). Without a listener the key goes on to the page.
#pragma once
#include <string>

#include "engine/runtime/event.h"
#include "engine/scene/back_key_handler.h"
#include "engine/scene/component.h"
#include "localisation/i18n_text.h"

class TestQuitWarning : public engine::ComponentT<TestQuitWarning>, public engine::BackKeyHandler {
 public:
  using TestQuitHandler = void();

  engine::Event<> OnYes;
  engine::Event<> OnNo;
  engine::Ref<I18NText> positiveText;
  engine::Ref<I18NText> negativeText;  // may be absent
  engine::Ref<I18NText> questionsText;
  // Scene setting: the back key this dialog answers still reaches the page beneath in the same frame.
  bool passesBackKeyOn = false;

  // All three are translation keys; the negative label is set only when the dialog has one.
  void ChangeText(const std::string& negative, const std::string& positive, const std::string& question);
  void YesBtn();
  void NoBtn();

  // The owner's pair of answer handlers, added to OnYes and OnNo and removed from both at once.
  template <class T>
  void Listen(T* owner, void (T::*onYes)(), void (T::*onNo)()) {
    OnYes.Add(owner, onYes);
    OnNo.Add(owner, onNo);
  }
  template <class T>
  void Forget(T* owner, void (T::*onYes)(), void (T::*onNo)()) {
    OnYes.Remove(owner, onYes);
    OnNo.Remove(owner, onNo);
  }

  bool OnBackKey() override;

  void VisitRefs(engine::RefVisitor& v) override {
    v(positiveText);
    v(negativeText);
    v(questionsText);
  }
};
