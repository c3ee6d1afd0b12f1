// AnswerClock: how long the question of its page has been answerable, for the answer history. It
// counts frame time while its page is shown and not sliding (Page::isLoaded) and `pauseWhileActive`
// (the test's quit question) is not open; it starts from zero each time the page is shown and after
// each judged answer, so a second try in a lesson is timed from the first one.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "history/answer_history.h"

class AnswerClock : public engine::ComponentT<AnswerClock> {
 public:
  engine::Ref<engine::Object> pauseWhileActive;  // may be empty

  int64_t ElapsedMs() const;
  void Restart() { m_seconds = 0; }

  void VisitRefs(engine::RefVisitor& v) override { v(pauseWhileActive); }

 protected:
  void OnEnable() override { m_seconds = 0; }
  void Update() override;

 private:
  double m_seconds = 0;
};

namespace practice {

// Hands the judged answer of the question shown on `page` to the answer history, timed by the page's
// AnswerClock (which then restarts). `given` is empty for a timeout or an empty typed answer. Does
// nothing without a history or a controller.
void RecordJudgedAnswer(engine::Component& page, std::optional<int32_t> given, bool correct, history::Kind kind,
                        history::Form form);

// The same for the test's answer just checked: right or wrong as the controller's latest answer-list
// entry says; `given` -1 is none.
void RecordTestAnswer(engine::Component& page, int32_t given, history::Form form);

}  // namespace practice
