/*
 * Runs the summary in two phases: showing the page starts the progress fill with the rest of the
 * content hidden, and the fill's end event calls LoadStarsEnded, which reveals it and works out
 * the gain. hasReturned lasts from one showing to the next and switches off both the hiding and
 * the gain. Leaving for a new lesson or the main menu waits for an advert callback, and m_leaving
 * blocks further taps until OnEnable clears it.
 */
#include "ui/practice/learn_summary.h"

#include <algorithm>

#include "core/app.h"
#include "core/page_names.h"
#include "ui/practice/practice_common.h"
#include "ui/practice/test_answers_list.h"

void LearnSummary::OnEnable() {
  m_leaving = false;
  if (!hasReturned) {
    for (auto& o : pageContent) {
      if (engine::Object* obj = o.get()) obj->SetActive(false);
    }
  }
  App* app = App::instance;
  if (!app) return;
  if (engine::Text* t = correctAnswers.get()) t->SetText(std::to_string(app->GetCorrectAnswers()));
  if (engine::Text* t = wrongAnswers.get()) t->SetText(std::to_string(app->GetLearnWrongAnswers()));
  // With no fill there is no end event to wait for, so the content is revealed at once; otherwise
  // it would stay hidden.
  AnimateProgress* fill = animateProgress.get();
  if (!fill) {
    LoadStarsEnded();
    return;
  }
  // One handler at a time: a fill cut short by leaving the page keeps its handler for the next fill.
  fill->OnFillEnd.Remove(this, &LearnSummary::LoadStarsEnded);
  fill->OnFillEnd.Add(this, &LearnSummary::LoadStarsEnded);
  // A level above 5 from an older save never shows more than 100 %.
  const float progress = std::clamp(static_cast<float>(app->GetProgress()), 0.0f, 100.0f);
  fill->Animate(progressSlider.get(), progress, 0);
  if (engine::Text* t = percentText.get()) t->SetText(practice::FormatNumber(fill->GetSum()) + "%");
}

void LearnSummary::LoadStarsEnded() {
  for (auto& o : pageContent) {
    if (engine::Object* obj = o.get()) obj->SetActive(true);
  }
  App* app = App::instance;
  AnimateProgress* fill = animateProgress.get();
  const double sum = fill ? fill->GetSum() : (app ? app->GetProgress() : 0);
  // The gain shows only when this lesson raised the progress; a previous lesson's gain is hidden.
  if (app && !hasReturned) {
    // Decided after the loop above, so a message that is also listed in pageContent ends up hidden
    // when nothing was gained. From 40 before to 46 now the gain is 6; an equal or lower sum shows
    // none.
    const bool rose = sum > app->GetPreviousPercent();
    if (engine::Object* m = message.get()) m->SetActive(rose);
    if (engine::Text* t = messageProgress.get(); t && rose) {
      t->SetText("+" + practice::FormatNumber(sum - app->GetPreviousPercent()) + "%");
    }
  }
  if (fill) fill->OnFillEnd.Remove(this, &LearnSummary::LoadStarsEnded);
}

void LearnSummary::SliderValueChanged(engine::Slider* slider) {
  engine::Image* details = sliderDetails.get();
  if (!slider || !details) return;
  // A maximum of 0 gives an empty picture instead of a division by zero; 30 of 100 gives 0.3.
  details->fillAmount = slider->maxValue() != 0 ? slider->value() / slider->maxValue() : 0;
}

void LearnSummary::RepateTest() {
  if (m_leaving) return;
  m_leaving = true;
  practice::ShowFullScreenAd(this, &LearnSummary::OnRepeatAdClosed);
}

void LearnSummary::OnRepeatAdClosed() {
  if (App* app = App::instance) {
    app->CheckProgress();
    app->StartLearn();
    app->CreateRandom();
    // This lesson's end becomes the next one's starting point: after ending on 46, a lesson that
    // ends on 50 gains 4.
    if (AnimateProgress* fill = animateProgress.get()) app->SetPreviousPercent(fill->GetSum());
  }
  hasReturned = false;
  ChangePage(page_name::kLearn, AnimationDirection::LEFT);
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadFullScreenAd();
}

void LearnSummary::AnswersList() {
  if (m_leaving) return;
  hasReturned = true;
  TestAnswersList::pageTitle = "^learnAnswersList";
  ChangePage(page_name::kTestAnswersList, AnimationDirection::LEFT);
}

void LearnSummary::ReturnBtn() {
  hasReturned = false;
  if (m_leaving) return;
  m_leaving = true;
  practice::ShowFullScreenAd(this, &LearnSummary::OnReturnAdClosed);
}

void LearnSummary::OnReturnAdClosed() {
  ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT);
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadFullScreenAd();
}

void LearnSummary::BackBtn() {
  hasReturned = false;
  ReturnBtn();
}
