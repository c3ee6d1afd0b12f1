// Operation: the question of the multiple-choice form ("7 x 8 = ?"). When the question is answered
// right it turns into the completed equation; its animator plays the colour feedback.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"

class Operation : public engine::ComponentT<Operation> {
 public:
  engine::Ref<engine::Text> firstText;
  engine::Ref<engine::Text> secondText;  // optional
  engine::Ref<engine::Object> questionMark;
  engine::Ref<engine::Animator> animator;

  void SetFirstText(const std::string& text);
  void SetSecondText(const std::string& text);
  // Hides the second text and the question mark and shows `correctText` instead of the question.
  void CorrectAnswer(const std::string& correctText);
  void ChangeColor();  // animator trigger "correct"
  void ResetColor();   // animator trigger "changeColor"

  void VisitRefs(engine::RefVisitor& v) override {
    v(firstText);
    v(secondText);
    v(questionMark);
    v(animator);
  }
};
