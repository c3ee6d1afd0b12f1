// LanguageCheckmark: a language and the checkmark object of its button on the language screen.
#pragma once
#include "localisation/language_code.h"
#include "engine/scene/ref.h"

namespace engine {
class Object;
}

struct LanguageCheckmark {
  LanguageCode languageCode = LanguageCode::EN;
  engine::Ref<engine::Object> checkmark;
};
