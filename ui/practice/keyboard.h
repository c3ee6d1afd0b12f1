// Keyboard: the on-screen keypad of the written answers. Its keys call OnNumberClicked(digit),
// OnBackspace() and OnAccept(); each passes the key on to the delegate the page has put in place
// (the page replaces them for every question) and does nothing while none is set. While the keypad is
// shown the computer's keyboard types on it too: the digits of the main row and of the keypad, Backspace
// and Enter (an Enter that pressed a control in keyboard focus is used up before it gets here).
#pragma once
#include <functional>

#include "engine/scene/component.h"

class Keyboard : public engine::ComponentT<Keyboard> {
 public:
  using NumberClicked = std::function<void(int number)>;
  using Call = std::function<void()>;

  NumberClicked numberClicked;
  Call backspace;
  Call accept;

  void OnNumberClicked(int number);
  void OnBackspace();
  void OnAccept();
  // Clears the three delegates: the keypad goes dead.
  void Clear();

 protected:
  void Update() override;
};
