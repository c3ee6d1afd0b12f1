// Test: the test page "TEST". Each question is shown on a fresh copy of the page that slides in from
// the right, against the controller's countdown (the bar follows App::TimeChanged; App::TimeEnded
// records the question as unanswered). A question is answered by tapping an offered number or by
// typing it on the keypad when the profile asks for written test answers. After the last question the
// profile is saved and the results follow. Quitting asks first (the clock pauses meanwhile) and leaves
// through the full-screen advert. Settings that allow no question show a calm notice with a way back.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "localisation/i18n_text.h"
#include "ui/framework/page.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/answer_keys.h"
#include "ui/practice/keyboard.h"
#include "ui/practice/operation.h"
#include "ui/practice/written_operation.h"

class Test : public engine::ComponentT<Test, Page> {
 public:
  // Scene settings.
  engine::Ref<engine::Text> pageTitle;
  engine::Ref<I18NText> nText;
  engine::Ref<engine::Slider> timer;
  engine::Ref<engine::Text> questionNumber;
  engine::Ref<engine::Object> questionHolder;
  engine::Ref<Keyboard> keybordPanel;
  engine::Ref<engine::Object> answersPanel;
  std::vector<engine::Ref<engine::Button>> availabeAnswers;
  std::vector<engine::Ref<Operation>> operations;  // the test uses entry 2
  engine::Ref<TestQuitWarning> testQuitWarning;
  engine::Ref<WrittenOperation> writtenOperation;
  // Shown instead of a question when the settings allow none (its button calls ReturnFromNotice).
  engine::Ref<engine::Object> noQuestionsNotice;

  // State.
  engine::Ref<WrittenOperation> _instantiatedOperation;
  bool wasAnswered = false;

  void Answer(int index);
  void AcceptAnswer();
  void Clicked(engine::RectTransform* button);
  void Relesed(engine::RectTransform* button);
  void ReturnBtn();
  void TestQuitYes();
  void TestQuitNo();
  void TimeChanged();
  void TimeEnded();
  void UnassignEvents();
  void BackBtn() override;
  // The notice's way back: to the main menu, nothing recorded.
  void ReturnFromNotice();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override {
    Page::Update();
    practice::AnswerByNumberKey(answersPanel.get());
  }

 private:
  bool PrepareWrittenQuestion();
  bool PrepareQuestion();
  void ClearQuestionHolder();
  void GoOn();
  void RemoveDialogHandlers();
  void OnQuitAdClosed();
  bool QuitDialogOpen() const;

  bool m_timeHandlers = false;
  bool m_noQuestions = false;
  int64_t m_dialogClosedFrame = -1;
};
