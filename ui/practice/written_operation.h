// WrittenOperation: the question of the written form ("7 x 8 = " and a box with the digits typed on
// the keypad). Multiplication takes at most five digits, division three. After a rejected answer the
// page asks for a reset: the next key then starts a new answer and hides the rejection's cross.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/animator.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

class WrittenOperation : public engine::ComponentT<WrittenOperation> {
 public:
  static constexpr size_t kMultiplicationDigits = 5;
  static constexpr size_t kDivisionDigits = 3;

  engine::Ref<engine::Text> operationText;
  engine::Ref<engine::Text> answerText;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Object> answerInput;
  engine::Ref<engine::LayoutElement> writtenOperationLayout;
  engine::Ref<engine::Object> wrongMark;  // the cross of a rejected answer

  // The question, written through "{0}".
  void SetOperationText(const std::string& text);
  void NewNumber(int number);
  void Backspace();
  // The number typed so far, -1 while no digit is typed.
  int32_t GetAnswer() const;
  void Correct();      // animator trigger "Correct"
  void ChangeColor();  // animator trigger "Wrong" and the cross
  // Hides the typed answer's box and shows `text` (the completed equation) instead of the question.
  void CorrectAnswer(const std::string& text);
  void SetResetInput(bool resetInput) { _resetInput = resetInput; }

  const std::vector<int32_t>& digits() const { return _numbers; }

  void VisitRefs(engine::RefVisitor& v) override {
    v(operationText);
    v(answerText);
    v(animator);
    v(answerInput);
    v(writtenOperationLayout);
    v(wrongMark);
  }

 protected:
  void Awake() override;

 private:
  size_t MaxDigits() const;
  void ShowAnswer();
  void StartAgainIfRejected();

  bool _resetInput = false;
  int32_t _answer = -1;
  std::vector<int32_t> _numbers;
};
