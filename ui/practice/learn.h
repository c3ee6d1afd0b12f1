// Learn: the lesson page "NAUKA". It shows one question per fresh copy of itself: when a question is
// answered right, the page asks for itself without a slide and the copy sets up the next question
// when it is shown. A question is answered by tapping one of the offered numbers or, once the
// profile has passed its written-answer threshold, by typing it on the keypad. Beside the question
// it shows the product as cubes (firstFactor groups of secondFactor cubes) and the question's series
// as five stars. After the tenth right answer it saves and goes to the lesson summary; a lesson left
// early saves the levels its answers moved. The page's animator plays the feedback of the triggers
// "Correct" and "Wrong" and calls back ChangeOperation, UpdateStars, AnimationEnd (right) and
// ResetOperationColor, updateStarsWrong (wrong).
// Settings that allow no question show a calm notice with a way back instead of a question.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/picture_tools.h"
#include "engine/runtime/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "localisation/i18n_text.h"
#include "ui/framework/page.h"
#include "ui/practice/answer_keys.h"
#include "ui/practice/btn.h"
#include "ui/practice/keyboard.h"
#include "ui/practice/operation.h"
#include "ui/practice/written_operation.h"

class Learn : public engine::ComponentT<Learn, Page> {
 public:
  static constexpr int kAnswerButtons = 4;
  static constexpr float kNextQuestionDelay = 0.5f;
  static constexpr const char* kEmptyStarTint = "#D6DCE3";

  // Scene settings.
  engine::Ref<engine::Text> pageTitle;
  engine::Ref<engine::Text> nextButtonText;
  engine::Ref<engine::Text> sessionNumber;
  engine::Ref<engine::Text> questionCounter;
  engine::Ref<engine::Text> appTitle;
  engine::Ref<engine::Object> appTitleTransform;
  engine::Ref<engine::Object> operationHolder;
  engine::Ref<engine::Object> cubesHolder;
  engine::Ref<engine::Object> predefinedAnswers;
  engine::Ref<Keyboard> keyboard;
  engine::Ref<engine::Image> diceImage;
  engine::Ref<engine::Object> nextButton;
  std::vector<Btn> availabeAnswers;
  std::vector<engine::PicturePtr> cubes;           // entry k-1: a group of k cubes
  std::vector<engine::Ref<Operation>> operations;  // the lesson uses entry 2
  std::array<engine::Ref<engine::Image>, 5> stars;
  engine::PicturePtr emptyStar;
  engine::PicturePtr fullStar;
  engine::Ref<I18NText> nText;
  engine::Ref<I18NText> appTitleI18;
  engine::Ref<WrittenOperation> writtenOperation;
  // Shown instead of a question when the settings allow none (its button calls ReturnBtn).
  engine::Ref<engine::Object> noQuestionsNotice;

  // State.
  std::vector<int32_t> _wrongAnswers;
  engine::Ref<WrittenOperation> _instantiatedOperation;
  static inline engine::Ref<Operation> operationText;  // the latest multiple-choice question
  bool wasAnswered = false;
  bool animationEnd = false;
  bool pageChanged = false;
  bool returning = false;

  // Bound to the page's controls and animations.
  void Answer(int index);
  void AcceptAnswer();
  void Clicked(engine::RectTransform* button);
  void Relesed(engine::RectTransform* button);
  void AnimationEnd();
  void ChangeOperation();
  void UpdateStars();
  void updateStarsWrong();
  void ResetOperationColor();
  void NextQuestion();
  void ReturnBtn();
  void BackBtn() override { ReturnBtn(); }

  // The question shown: "7 x 8 = " or "56 : 8 = " (both end with a space).
  static std::string QuestionText();
  // The series count of the current question, 0..5 (a higher level from an older save shows 5).
  static int SeriesCount();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Update() override {
    Page::Update();
    practice::AnswerByNumberKey(predefinedAnswers.get());
  }

 private:
  void PrepareCubes();
  void PrepareAnswers();
  void PrepareQuestion();
  void PrepareWrittenQuestion();
  void LoadStars();
  void ShowNoQuestions(bool show);
  void ClearOperationHolder();
  void OnAdClosed();
  engine::Routine WaitAndGoOn();
};
