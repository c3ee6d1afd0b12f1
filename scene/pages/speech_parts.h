// The spoken question's pieces of the lesson and test pages.
#pragma once
#include "engine/scene/object.h"
#include "engine/ui/image.h"

namespace app::speech_parts {

// A speaker button ("SpeakQuestion") at the right end of the question card and, on the page, the
// SpeakQuestion component that it calls and that says each question. Add it after the page's own
// component, so that the question is set up before it is said.
void AddSpeakQuestion(engine::Object* page, engine::Image* questionCard, engine::Object* noQuestionsNotice);

}  // namespace app::speech_parts
