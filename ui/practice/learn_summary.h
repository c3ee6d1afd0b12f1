// LearnSummary: the lesson summary page "NAUKA WYNIK". It shows the counts of right and wrong answers
// and fills the progress bar to the profile's new progress; when the bar is full it reveals the rest
// of the page and, if the progress rose during the lesson, the gain "+n%". From it the child repeats
// the lesson, opens the list of answers or goes back to the main menu (repeat and back through the
// advert). Coming back from the answers list (hasReturned) keeps the page as it was.
#pragma once
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/framework/animate_progress.h"
#include "ui/framework/page.h"

class LearnSummary : public engine::ComponentT<LearnSummary, Page> {
 public:
  engine::Ref<engine::Text> correctAnswers;
  engine::Ref<engine::Text> wrongAnswers;
  engine::Ref<engine::Text> percentText;
  engine::Ref<engine::Object> message;
  engine::Ref<engine::Text> messageProgress;
  std::vector<engine::Ref<engine::Object>> pageContent;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Image> sliderDetails;
  engine::Ref<AnimateProgress> animateProgress;
  bool hasReturned = false;

  void RepateTest();
  void AnswersList();
  void ReturnBtn();
  void SliderValueChanged(engine::Slider* slider);
  void LoadStarsEnded();
  void BackBtn() override;

  void VisitRefs(engine::RefVisitor& v) override {
    v(correctAnswers);
    v(wrongAnswers);
    v(percentText);
    v(message);
    v(messageProgress);
    v(pageContent);
    v(progressSlider);
    v(sliderDetails);
    v(animateProgress);
  }

 protected:
  void OnEnable() override;
  void Update() override { Page::Update(); }

 private:
  void OnRepeatAdClosed();
  void OnReturnAdClosed();
  bool m_leaving = false;  // an advert is on its way; further taps wait for it
};
