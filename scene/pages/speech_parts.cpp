/*
 * Puts the speaking component on the page and its button inside the question card, so a press on
 * the card's button reaches the page's component.
 */
#include "scene/pages/speech_parts.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scene/pages/practice_parts.h"
#include "scene/theme.h"
#include "ui/practice/speak_question.h"

namespace app::speech_parts {

void AddSpeakQuestion(engine::Object* page, engine::Image* questionCard, engine::Object* noQuestionsNotice) {
  auto* speaker = page->AddComponent<SpeakQuestion>();
  // Stored as passed, so the notice must be built before this call, as the test page does.
  speaker->noQuestionsNotice = noQuestionsNotice;
  // Inside the card's right end, which the question's holder leaves to it.
  const float size = practice_parts::kSpeakerSize;
  engine::Button* button = theme::MakeIconButton(theme::Obj(questionCard), "SpeakQuestion", "icon_speaker",
                                                 {practice_parts::kSpeakerX, 0}, {size, size}, theme::SecondaryStyle());
  button->onClick.AddPersistentListener(speaker, &SpeakQuestion::Say);
}

}  // namespace app::speech_parts
