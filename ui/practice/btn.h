// Btn: one answer button of the lesson page and whether it has already been tapped as a wrong answer
// for the current question (a second tap on it is shown again but not counted).
#pragma once
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

struct Btn {
  engine::Ref<engine::Button> availableAnswer;
  bool wasAnswered = false;
};
