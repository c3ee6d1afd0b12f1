// SpeakQuestion: reads the page's question aloud in the app's language ("7 times 8", "56 geteilt durch
// 8"). It sits on the lesson and test pages after their own component, so that the question is set up
// when it is shown: then it says the question if the profile reads questions aloud; Say (the page's
// speaker button) says it again at any time; hiding the page, which a new question does, stops it.
// Whether a profile reads aloud is a preference per profile ("readAloud_<profile>"); a profile without
// one takes the machine's answer: on only where there is a sound card.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/mode.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "localisation/language_code.h"

class I18N;

class SpeakQuestion : public engine::ComponentT<SpeakQuestion> {
 public:
  // Shown instead of a question when the settings allow none: nothing is said then.
  engine::Ref<engine::Object> noQuestionsNotice;

  // Says the current question now.
  void Say();

  // The espeak-ng voice of a language ("en", "cmn", "nb").
  static std::string_view Voice(LanguageCode language);
  // What the voice says for a question, from the translation of ^sayMultiplication or ^sayDivision.
  // In division `first` is the product.
  static std::string Text(const I18N& i18n, Mode mode, int32_t first, int32_t second);
  // The current profile's choice.
  static bool ReadAloud();
  static void SetReadAloud(bool on);

  void VisitRefs(engine::RefVisitor& v) override { v(noQuestionsNotice); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t m_ticket = 0;
};
