#include "scene/pages/speech_parts.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scene/pages/practice_parts.h"
#include "scene/theme.h"
#include "ui/practice/speak_question.h"

namespace app::speech_parts {

void AddSpeakQuestion(engine::Object* page, engine::Image* questionCard, engine::Object* noQuestionsNotice) {
  auto* speaker = page->AddComponent<SpeakQuestion>();
  speaker->noQuestionsNotice = noQuestionsNotice;
  // Inside the card's right end, clear of the centred question.
  const float x = practice_parts::kContentWidth / 2 - 90;
  engine::Button* button = theme::MakeIconButton(theme::Obj(questionCard), "SpeakQuestion", "icon_speaker", {x, 0},
                                                 {130, 130}, theme::SecondaryStyle());
  button->onClick.AddPersistentListener(speaker, &SpeakQuestion::Say);
}

}  // namespace app::speech_parts
