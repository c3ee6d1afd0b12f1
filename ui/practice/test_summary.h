// TestSummary: the test results page "TEST WYNIK": up to five stars in half steps from the share of
// right answers, the counts of right and wrong answers, and the ways on: repeat the test (through its
// start page), the list of answers, back to the main menu (repeat and back through the advert).
#pragma once
#include <vector>

#include "engine/render/picture_tools.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/framework/page.h"

class TestSummary : public engine::ComponentT<TestSummary, Page> {
 public:
  std::vector<engine::Ref<engine::Image>> starsHolder;
  engine::Ref<engine::Text> correctAnswers;
  engine::Ref<engine::Text> wrongAnswers;
  engine::PicturePtr fullStar;
  engine::PicturePtr halfStar;
  engine::PicturePtr emptyStar;

  void RepateTest();
  void AnswersList();
  void ReturnBtn();
  void BackBtn() override { ReturnBtn(); }

  void VisitRefs(engine::RefVisitor& v) override {
    v(starsHolder);
    v(correctAnswers);
    v(wrongAnswers);
  }

 protected:
  void OnEnable() override;
  void Update() override { Page::Update(); }

 private:
  void CreateStars();
  void OnRepeatAdClosed();
  void OnReturnAdClosed();
  bool m_leaving = false;  // an advert is on its way; further taps wait for it
};
