// Pieces shared by the lesson and test pages: the top bar, the question templates (multiple choice and
// written), the answer buttons with their feedback clips, the feedback sounds and the notice shown
// when the settings allow no question.
#pragma once
#include <string>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/scene/ref.h"
#include "engine/ui/audio_source.h"
#include "engine/ui/button.h"
#include "localisation/i18n_text.h"
#include "scene/theme.h"

class Keyboard;
class Operation;
class WrittenOperation;

namespace engine {
class Object;
class Text;
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace app::practice_parts {

// Where the pieces sit on the 1080 x 1920 canvas (centre coordinates).
inline constexpr float kTopBarY = 840;
inline constexpr float kContentWidth = 1000;
// From the page's edge to the cards' edges: where the ends of the page's rows under the top bar stand.
inline constexpr float kContentEnd = (1080 - kContentWidth) / 2;
inline constexpr float kWaysGap = 40;  // between the big buttons of a results page
// The speaker button inside the question card's right end (its left end on a right-to-left page),
// centred `kSpeakerX` from the card's centre.
inline constexpr float kSpeakerSize = 130;
inline constexpr float kSpeakerX = kContentWidth / 2 - 90;

// The top bar is a row of the page (engine::LayoutRow `kTopBarRow`): the back button at its start, the
// title taking what is left, and on the lesson and the test the counter at its end. Without a counter
// the end keeps the back button's room, so the title stays in the page's middle.
inline constexpr int kTopBarRow = 0;
inline constexpr float kTopBarHeight = 150;
inline constexpr float kBackSize = 150;
inline constexpr float kCounterWidth = 240;
// The page's title (a key) in the top bar, and a back button at its start.
engine::Text* AddTitle(engine::Object* page, const std::string& key);
engine::Button* AddBackButton(engine::Object* page, const std::string& name);

// The top bar of the lesson and the test: the back button "ReturnBtn", the title `titleKey` and the
// question's number ("1 / 10") named `counterName` at its right; an empty "TopBarBalance" after the
// back button evens the bar's ends, so the title stays in the page's middle here too.
struct TopBar {
  engine::Button* back = nullptr;
  engine::Text* title = nullptr;
  engine::Text* counter = nullptr;
};
TopBar AddTopBar(engine::Object* page, const std::string& titleKey, const std::string& counterName);
// The top bar of a lesson or test page `owner`: the back button calls its ReturnBtn(), the title is its
// pageTitle (translated by its nText); returns the counter.
template <class Owner>
engine::Text* AddTopBarOf(engine::Object* page, Owner* owner, const std::string& titleKey,
                          const std::string& counterName) {
  const TopBar bar = AddTopBar(page, titleKey, counterName);
  bar.back->onClick.AddPersistentListener(owner, &Owner::ReturnBtn);
  owner->pageTitle = bar.title;
  owner->nText = theme::Obj(bar.title)->GetComponent<I18NText>();
  return bar.counter;
}

// The card "QuestionCard" of the page's width, centred at `y`, `height` tall, with the holder
// `holderName`, where each question is put, filling it but for the speaker's end.
engine::Image* AddQuestionCard(engine::Object* page, const std::string& holderName, float y, float height);

// The panel `name` of `count` answer buttons (see AddAnswerButton), the page's width, centred at `y`.
struct AnswersPanel {
  engine::Object* panel = nullptr;
  std::vector<theme::BigButton> buttons;
};
AnswersPanel AddAnswersPanel(engine::Object* page, const std::string& name, float y, float height, int count, Mode mode);

// The number pad of the written form: the object `name` (inactive) centred at `y`, holding a Keyboard
// and the theme's keypad "Keys", whose keys call the Keyboard.
Keyboard* AddKeypadPanel(engine::Object* page, const std::string& name, float y);

// The holder "Templates" filling the page, with the two forms of the question (set into `operations`,
// entry 2, and `written`); the caller hides it once it has added its own templates.
engine::Object* AddTemplates(engine::Object* page, std::vector<engine::Ref<Operation>>& operations,
                             engine::Ref<WrittenOperation>& written, Mode mode);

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

// The ways on from a results page, one below the other from `firstY` down, big buttons calling the
// page's operations of the same names: "AnswersList", "RepateTest" (the bright one) and "ReturnBtn".
template <class Summary>
void AddWaysOn(engine::Object* parent, Summary* summary, float firstY) {
  const engine::Vector2 size{760, 170};
  const float step = size.y + kWaysGap;
  const struct {
    const char* name;
    const char* key;
    theme::ButtonStyle style;
    void (Summary::*op)();
  } ways[] = {{"AnswersList", "^answers", theme::PlainStyle(), &Summary::AnswersList},
              {"RepateTest", "^again", theme::SecondaryStyle(), &Summary::RepateTest},
              {"ReturnBtn", "^menu", theme::PlainStyle(), &Summary::ReturnBtn}};
  float y = firstY;
  for (const auto& w : ways) {
    theme::MakeBigButton(parent, w.name, w.key, {0, y}, size, w.style).button->onClick.AddPersistentListener(summary, w.op);
    y -= step;
  }
}

}  // namespace app::practice_parts
