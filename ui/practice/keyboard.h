// Keyboard: the on-screen keypad of the written answers. Its keys call OnNumberClicked(digit),
// OnBackspace() and OnAccept(); each passes the key on to the delegate the page has put in place
// (the page replaces them for every question) and does nothing while none is set.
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
};
