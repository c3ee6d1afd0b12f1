// Small steps shared by the lesson and test pages: the question's text and its answer buttons, keys of
// localised texts, the keypad's wiring, the press feedback of answer buttons and leaving through the
// full-screen advert.
#pragma once
#include <cstdint>
#include <string>

#include "ads/ads_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localisation/i18n_text.h"
#include "ui/practice/keyboard.h"
#include "ui/practice/written_operation.h"

namespace practice {

// How far a pressed answer button sinks, and where its shadow sits at rest.
inline constexpr float kPressDepth = 15;

// "7 x 8 = " in multiplication, "56 : 8 = " in division, from the current question.
std::string QuestionText();
// "^appTitle1" in multiplication, "^appTitle2" in division.
std::string AppTitleKey();
// Puts the translation key on the text and shows its translation.
void SetKey(engine::Text* text, I18NText* translation, const std::string& key);
// Hides the object at once (so that it is not drawn in this frame) and destroys it at the frame's end.
void DestroyNow(engine::Object* object);
// The press feedback: down by kPressDepth with the shadow under the button, up with it below.
void PressDown(engine::RectTransform* button);
void PressUp(engine::RectTransform* button);

// Wires the keypad to a written question: digits and backspace to it, accept to page->accept().
template <class P>
void WireKeyboard(Keyboard& keys, WrittenOperation* op, P* page, void (P::*acceptFn)()) {
  engine::Ref<WrittenOperation> target(op);
  engine::Ref<P> self(page);
  keys.backspace = [target] {
    if (WrittenOperation* o = target.get()) o->Backspace();
  };
  keys.numberClicked = [target](int number) {
    if (WrittenOperation* o = target.get()) o->NewNumber(number);
  };
  keys.accept = [self, acceptFn] {
    if (P* p = self.get()) (p->*acceptFn)();
  };
}

// Shows the full-screen advert and then runs page->onClosed() (at once without an advert manager).
template <class P>
void ShowFullScreenAd(P* page, void (P::*onClosed)()) {
  engine::Ref<P> self(page);
  auto closed = [self, onClosed] {
    if (P* p = self.get()) (p->*onClosed)();
  };
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->ShowFullScreenAd(closed);
  } else {
    closed();
  }
}

// A shown copy of the template's object under the holder, named `name`: the copy's own component.
template <class C>
C* ShowCopy(const C& original, engine::Object& holder, const std::string& name) {
  engine::Object* copy = holder.scene().Instantiate(original.gameObject(), &holder);
  copy->SetName(name);
  copy->SetActive(true);
  return copy->GetComponent<C>();
}

// One answer button of a question: shown only when the answer is offered (a narrow product range may
// offer fewer than four), then with the answer on its label and a click that calls page->Answer(index).
template <class P>
void OfferAnswer(engine::Button& button, bool offered, int32_t answer, P* page, int index) {
  button.gameObject().SetActive(offered);
  if (!offered) return;
  if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>(true)) {
    label->SetText(std::to_string(answer));
  }
  engine::Ref<P> self(page);
  button.onClick.AddListener([self, index] {
    if (P* p = self.get()) p->Answer(index);
  });
}

// A number as the pages show it: whole numbers without a fraction, others with up to two decimals.
std::string FormatNumber(double value);

}  // namespace practice
