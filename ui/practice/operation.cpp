/*
 * Writes the question's parts through references that may be empty, each checked first so that a
 * missing piece is skipped.
 */
#include "ui/practice/operation.h"

void Operation::SetFirstText(const std::string& text) {
  if (engine::Text* t = firstText.get()) t->SetText(text);
}

void Operation::SetSecondText(const std::string& text) {
  if (engine::Text* t = secondText.get()) t->SetText(text);
}

// The equation goes into the first text, so that one must stay active while the rest is hidden.
void Operation::CorrectAnswer(const std::string& correctText) {
  if (engine::Text* t = secondText.get()) t->gameObject().SetActive(false);
  if (engine::Object* mark = questionMark.get()) mark->SetActive(false);
  SetFirstText(correctText);
}

void Operation::ChangeColor() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("correct");
}

void Operation::ResetColor() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("changeColor");
}
