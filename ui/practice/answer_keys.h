// The computer's keyboard on the offered answers of the lesson and test pages: the keys 1 to 4 (main
// row or keypad) press the first to fourth answer in reading order, as a tap would.
#pragma once

namespace engine {
class Object;
}

namespace practice {

// Presses the answer for this frame's number key among the active, interactable buttons under `panel`,
// while the panel is shown. Answers whose centres are off the screen (a page sliding) do not count.
void AnswerByNumberKey(engine::Object* panel);

}  // namespace practice
