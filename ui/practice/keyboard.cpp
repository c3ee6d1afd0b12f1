#include "ui/practice/keyboard.h"

void Keyboard::OnNumberClicked(int number) {
  // A copy: the delegate may replace itself.
  if (NumberClicked f = numberClicked) f(number);
}

void Keyboard::OnBackspace() {
  if (Call f = backspace) f();
}

void Keyboard::OnAccept() {
  if (Call f = accept) f();
}

void Keyboard::Clear() {
  numberClicked = nullptr;
  backspace = nullptr;
  accept = nullptr;
}
