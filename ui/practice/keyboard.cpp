/*
 * Sends hardware keys through the same three methods as the on-screen ones, each of which runs a
 * local copy of its delegate.
 */
#include "ui/practice/keyboard.h"

#include "engine/platform/input.h"

// Digits come first, so a digit and Enter pressed in one frame enter the digit and then accept.
void Keyboard::Update() {
  using engine::Input;
  using engine::KeyCode;
  for (int d = 0; d <= 9; ++d) {
    if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d)) ||
        Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + d))) {
      OnNumberClicked(d);
    }
  }
  if (Input::GetKeyDown(KeyCode::Backspace)) OnBackspace();
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) OnAccept();
}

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

// May be called from inside a running delegate, since the caller's local copy keeps that one
// alive.
void Keyboard::Clear() {
  numberClicked = nullptr;
  backspace = nullptr;
  accept = nullptr;
}
