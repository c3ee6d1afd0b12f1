/*
 * Keeps the typed digits in a list and rebuilds the shown text and the number from it after each
 * accepted key. NewNumber and Backspace first go through StartAgainIfRejected, which drops the old
 * digits once SetResetInput(true) was called. Correct, ChangeColor and CorrectAnswer change only
 * what is seen and leave the digits alone.
 */
#include "ui/practice/written_operation.h"

#include "core/app.h"

namespace {
// Without an App the mode counts as multiplication, for the box width and the digit limit alike.
bool Multiplication() { return !App::instance || App::instance->GetMode() == Mode::MULTIPLICATION; }
}  // namespace

void WrittenOperation::Awake() {
  // The box for the answer is wider where five digits may be typed.
  if (engine::LayoutElement* layout = writtenOperationLayout.get()) layout->minWidth = Multiplication() ? 400 : 275;
}

size_t WrittenOperation::MaxDigits() const { return Multiplication() ? kMultiplicationDigits : kDivisionDigits; }

void WrittenOperation::SetOperationText(const std::string& text) {
  if (engine::Text* t = operationText.get()) t->SetText(text);
}

void WrittenOperation::NewNumber(int number) {
  if (number < 0 || number > 9) return;  // only the keypad's digits
  StartAgainIfRejected();
  if (_numbers.size() >= MaxDigits()) return;
  _numbers.push_back(number);
  ShowAnswer();
}

void WrittenOperation::StartAgainIfRejected() {
  // The text isn't redrawn here; both callers do that through ShowAnswer.
  if (!_resetInput) return;
  _numbers.clear();
  _resetInput = false;
  if (engine::Object* mark = wrongMark.get()) mark->SetActive(false);
}

void WrittenOperation::Backspace() {
  StartAgainIfRejected();
  // After a rejection the list is already empty here, so one press removes the whole answer, not
  // just its last digit.
  if (!_numbers.empty()) _numbers.pop_back();
  ShowAnswer();
}

void WrittenOperation::ShowAnswer() {
  std::string shown;
  int32_t value = 0;
  for (int32_t digit : _numbers) {
    // Digits 0 and 7 show as "07" while the value is 7.
    shown += static_cast<char>('0' + digit);
    value = value * 10 + digit;  // at most five digits: no overflow
  }
  if (engine::Text* t = answerText.get()) t->SetText(shown);
  _answer = value;
}

// The list is tested because _answer is 0 after the last digit is deleted, which would look like a
// typed 0.
int32_t WrittenOperation::GetAnswer() const { return _numbers.empty() ? -1 : _answer; }

void WrittenOperation::Correct() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("Correct");
}

void WrittenOperation::ChangeColor() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("Wrong");
  if (engine::Object* mark = wrongMark.get()) mark->SetActive(true);
}

void WrittenOperation::CorrectAnswer(const std::string& text) {
  if (engine::Object* box = answerInput.get()) box->SetActive(false);
  SetOperationText(text);
}
