// Pieces shared by the lesson and test pages: the top bar, the question templates (multiple choice and
// written), the answer buttons with their feedback clips, the feedback sounds and the notice shown
// when the settings allow no question.
#pragma once
#include <string>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/scene/ref.h"
#include "engine/ui/audio_source.h"
#include "scene/theme.h"

class Operation;
class WrittenOperation;

namespace engine {
class Object;
class Text;
class Button;
class RectTransform;
}  // namespace engine

namespace app::practice_parts {

// Where the pieces sit on the 1080 x 1920 canvas (centre coordinates).
inline constexpr float kTopBarY = 840;
inline constexpr float kContentWidth = 1000;

// The page's title (a key) in the middle of the top bar, and a back button at its left calling
// `onBack` of `page`.
engine::Text* AddTitle(engine::Object* page, const std::string& key);
engine::Button* AddBackButton(engine::Object* page, const std::string& name);

// The template of the multiple-choice question: "7 x 8 = " followed by a box with "?", left to right
// in every language. Inactive, under `templates`.
Operation* AddOperationTemplate(engine::Object* templates, Mode mode);
// The template of the written question: the question followed by the box of typed digits.
WrittenOperation* AddWrittenOperationTemplate(engine::Object* templates, Mode mode);

// Answer button `index` of a 2 x 2 grid filling `panel`: anchored to its cell (offsets 0), a face
// standing on its shadow, the number, and a tick and a cross shown by its clips "correctAnswer"
// (green, tick, a small pop) and "wrongAnswer" (red, cross, a shake).
theme::BigButton AddAnswerButton(engine::Object* panel, int index, engine::Vector2 panelSize, Mode mode);

// The feedback sounds as sources under `page` ("RightSound", "WrongSound"); silent without a device.
engine::AudioSource* AddSound(engine::Object* page, const std::string& name, const std::string& file);

// A calm full-page notice (inactive) with the message "^noQuestions" and a big button named
// `buttonName`; returns the notice and sets `button`.
engine::Object* AddNoQuestionsNotice(engine::Object* page, const std::string& buttonName, engine::Button*& button,
                                     Mode mode);

// The counts of right and wrong answers side by side on a card, each with its tick or cross, named
// "correctAnswers" and "wrongAnswers".
void AddCounts(engine::Object* parent, engine::Vector2 center, engine::Ref<engine::Text>& right,
               engine::Ref<engine::Text>& wrong);

}  // namespace app::practice_parts
